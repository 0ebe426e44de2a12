// Drawing keys with labels, the whole keyboard, and lighting the keys of a character.
#pragma once

#include "keyboard/Keyboard.h"
#include "platform/Canvas.h"

#include <string>

// The shaded face, then the two labels with a clear brush in the canvas's own font.
void drawKey(Canvas& canvas, const key& k, int left, int top, int right, int bottom, TColor colourA,
             TColor colourB);
// Every key unlit, then litChar again while lit. Nothing is drawn while hidden.
void paintKeyboard(keyb& keyboard);

// Modes: 0 next key (green), 1 correct press (green), 3 wrong press (red), 4 unlit.
// character is one Windows-1250 character or a key name; an empty one raises "Range check error".
void lightKeys(keyb& keyboard, const std::string& character, int mode);
