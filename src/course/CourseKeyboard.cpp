/*
 * Paints the course keyboard. For each key rectangle it finds the character the key types in the
 * chosen layer and asks the marks callback for that character's state. The face is painted by
 * confidence, or in notIncludedColour, and a three-pixel frame is drawn around the focused key. In
 * the plain layer, each key's AltGr character is drawn in a corner coloured by its own mark, and
 * it can frame the key too. courseKeyAt hit-tests the same rectangles.
 */
#include "course/CourseKeyboard.h"

#include "keyboard/KeyGeometry.h"
#include "keyboard/KeyShape.h"
#include "keyboard/KeyboardPainter.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr TColor slowColour = rgbColour(0xcc, 0x00, 0x00);
constexpr TColor atTargetColour = rgbColour(0x60, 0xd7, 0x88);
constexpr TColor dimmedLabelColour = rgbColour(150, 150, 150);

TColor faceOf(const std::optional<CourseKeyMark>& mark) {
    if (!mark || !mark->included)
        return notIncludedColour;
    return confidenceColour(mark->confidence);
}

void frame(Canvas& canvas, const KeyRect& r) {
    // The saver puts the caller's brush colour back after the frame is filled.
    const CanvasColoursSaver saved(canvas);
    canvas.brush.color = focusFrameColour;
    // Three one-pixel rings, each inset by w. The +1 lets each strip reach r.right and r.bottom
    // themselves.
    for (int w = 0; w < 3; ++w) {
        canvas.FillRect({r.left + w, r.top + w, r.right - w + 1, r.top + w + 1});
        canvas.FillRect({r.left + w, r.bottom - w, r.right - w + 1, r.bottom - w + 1});
        canvas.FillRect({r.left + w, r.top + w, r.left + w + 1, r.bottom - w + 1});
        canvas.FillRect({r.right - w, r.top + w, r.right - w + 1, r.bottom - w + 1});
    }
}
} // namespace

TColor confidenceColour(double confidence) {
    // NaN or infinity counts as 0, giving slowColour. Confidence 0.6 gives a blend weight of 60.
    const double c = std::isfinite(confidence) ? std::clamp(confidence, 0.0, 1.0) : 0.0;
    return blendColour(slowColour, atTargetColour, int(std::lround(c * 100)));
}

void paintCourseKeyboard(const keyb& keyboard, Canvas& canvas, KeyLayer layer,
                         const CourseMarks& marks) {
    const CanvasColoursSaver saved(canvas);
    keyRectangles(keyboard, canvas.width(), [&](const KeyRect& r) {
        key shown = *r.k;
        const std::optional<char> ch = layerCharacter(shown, layer);
        const std::optional<CourseKeyMark> mark = ch ? marks(*ch) : std::nullopt;
        const TColor face = faceOf(mark);
        // The shade is the face blended 35 toward white.
        const TColor shade = blendColour(face, clWhite, 35);
        if (ch) {
            // Only keys that type a character in this layer are relabelled. The top label is
            // cleared so that only the course character shows.
            shown.bottomLabel = *ch == ' ' ? std::string("Space") : std::string(1, *ch);
            shown.topLabel.clear();
            drawKeyFace(canvas, r.left, r.top, r.right, r.bottom, face, shade);
            canvas.font.color = mark && mark->included
                                    ? labelColourOnFace(canvas, r, shown.bottomLabel)
                                    : dimmedLabelColour;
        } else {
            canvas.font.color = dimmedLabelColour;
        }
        drawKey(canvas, shown, r.left, r.top, r.right, r.bottom, face, shade);
        if (layer == KeyLayer::Plain)
            if (const std::optional<char> altGr = layerCharacter(*r.k, KeyLayer::AltGr)) {
                const std::optional<CourseKeyMark> own = marks(*altGr);
                // The corner letter is not graded: it takes one fixed colour at full confidence
                // and slowColour below it.
                const TColor colour = !own || !own->included ? dimmedLabelColour
                                      : own->confidence >= 1 ? rgbColour(0, 110, 40)
                                                             : slowColour;
                drawAltGrLetter(canvas, r, *altGr, colour);
                if (own && own->focused)
                    frame(canvas, r);
            }
        // The frame is drawn after drawKey, so it sits on top of the face.
        if (mark && mark->focused)
            frame(canvas, r);
    });
}

std::optional<char> courseKeyAt(const keyb& keyboard, int paneWidth, KeyLayer layer, int x, int y) {
    std::optional<char> found;
    keyRectangles(keyboard, paneWidth, [&](const KeyRect& r) {
        // Bounds are inclusive, and a later rectangle overwrites found. On a shared edge, the last
        // key visited wins.
        if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom)
            found = layerCharacter(*r.k, layer);
    });
    return found;
}
