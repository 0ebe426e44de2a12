// The course view's keyboard: each key painted with the state of the character it types.
#pragma once

#include "keyboard/Keyboard.h"
#include "platform/Canvas.h"
#include "progress/HeatMap.h"

#include <functional>
#include <optional>

struct CourseKeyMark {
    bool included = false;
    double confidence = 0; // 0 (slow or no samples) to 1 (at the target)
    bool focused = false;
};
// The mark of a character; none for a character the course does not teach.
using CourseMarks = std::function<std::optional<CourseKeyMark>(char)>;

// From red (slow) to green (at the target), by confidence clamped to 0 to 1.
TColor confidenceColour(double confidence);
inline constexpr TColor notIncludedColour = rgbColour(224, 224, 224);
inline constexpr TColor focusFrameColour = rgbColour(0, 0, 160);

// The keys of a layer labelled with their characters: keys not yet included dimmed, included ones
// coloured by confidence, the focused one framed. In the plain layer each key's AltGr letter
// sits in its corner in the colour of its own state.
void paintCourseKeyboard(const keyb& keyboard, Canvas& canvas, KeyLayer layer,
                         const CourseMarks& marks);
// The character of the key under a point of the canvas in that layer, or none.
std::optional<char> courseKeyAt(const keyb& keyboard, int paneWidth, KeyLayer layer, int x, int y);
