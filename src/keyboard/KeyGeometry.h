// Key rectangles in the keyboard pane.
#pragma once

#include "keyboard/Keyboard.h"

int firstRowWidth(const keyb& keyboard);
int keyboardLeft(const keyb& keyboard);

// Both edges belong to the key.
struct KeyRect {
    const key* k;
    int left, top, right, bottom;
};

// Calls visit(const KeyRect&) for every key, in row order and key order.
template <class Visit>
void keyRectangles(const keyb& keyboard, Visit&& visit);
