// Drawing keys with labels, the whole keyboard, and lighting the keys of a character.
#pragma once

#include "keyboard/KeyGeometry.h"
#include "keyboard/Keyboard.h"
#include "platform/Canvas.h"

#include <string>

// The shaded face, then the two labels with a clear brush in the canvas's own font.
void drawKey(Canvas& canvas, const key& k, int left, int top, int right, int bottom, TColor colourA,
             TColor colourB);
// How a key is lit; the values are those of the layout's colour rules (bit 2 unlit, bit 1 red).
enum class LightMode { Next = 0, Correct = 1, Wrong = 3, Unlit = 4 };

// What the keys show besides their faces and labels.
struct KeyboardLook {
    // The typist's chart: unlit keys in their finger's colour, the bumps of the home row, and
    // each key's AltGr letter small in its lower right corner.
    bool fingers = false;
};

// A key's AltGr letter, small in its lower right corner.
void drawAltGrLetter(Canvas& canvas, const KeyRect& r, char letter, TColor colour);

// Every key unlit, then litChar again while lit, centred in the canvas. Nothing is drawn while
// hidden.
void paintKeyboard(const keyb& keyboard, Canvas& canvas, KeyboardLook look = {});

// character is one Windows-1250 character or a key name; an empty one raises "Range check error".
void lightKeys(const keyb& keyboard, Canvas& canvas, const std::string& character, LightMode mode,
               KeyboardLook look = {});
