// The typist's chart on the keys: which finger types each key and its colour, the home-row keys,
// and the Polish letter AltGr makes on a key.
#pragma once

#include "keyboard/Keyboard.h"
#include "platform/TColor.h"

#include <optional>
#include <string_view>

// Both thumbs share the space bar, so they share a colour.
enum class Finger {
    LeftLittle,
    LeftRing,
    LeftMiddle,
    LeftIndex,
    Thumb,
    RightIndex,
    RightMiddle,
    RightRing,
    RightLittle
};

// How the chart knows a key: its name, else its bottom label, else its top label.
std::string_view chartKeyId(const key& k);
// The finger of a key of the Polish programmer's layout; none for Ctrl, Win, Alt and keys the
// chart does not know.
std::optional<Finger> fingerOf(const key& k);
// Each finger's own colour, light enough for black labels and far from the lit keys' green and
// red.
TColor fingerColour(Finger finger);
// F and J, where the index fingers rest: their keys carry a bump to find by touch.
bool isHomeKey(const key& k);
// The lower-case Polish letter AltGr makes on the key, in Windows-1250; 0 for none.
char altGrLetterOf(const key& k);
