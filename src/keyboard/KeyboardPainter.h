// Drawing keys with labels, the whole keyboard, and lighting the keys of a character.
#pragma once

#include "keyboard/Keyboard.h"
#include "platform/Canvas.h"

#include <string>

void drawKey(Canvas& canvas, const key& k, int left, int top, int right, int bottom,
             TColor colourA, TColor colourB);
void paintKeyboard(keyb& keyboard);

// Modes: 0 next key (green), 1 correct press (green), 3 wrong press (red), 4 unlit.
void lightKeys(keyb& keyboard, const std::string& character, int mode);
