// Key rectangles in a keyboard pane.
#pragma once

#include "keyboard/Keyboard.h"

#include "platform/Saturating.h"

#include <cstdint>

// Sizes come from the layout file unchecked (w:1e30 is a valid width), so every step that turns
// a floating-point result into a pixel coordinate saturates instead of overflowing; the drawing
// then clips to the pane.

// The position after a key of the given width: x advances by the key and its gap.
inline int nextKeyX(int x, float width) {
    return saturatingTrunc((33.0 * width + 1) + x);
}

// Raises "List index out of bounds (0)" when the layout has no row.
int firstRowWidth(const keyb& keyboard);
// Centres the first row in a pane of paneWidth; negative when the pane is narrower than the row.
int keyboardLeft(const keyb& keyboard, int paneWidth);

// Both edges belong to the key.
struct KeyRect {
    const key* k;
    int left, top, right, bottom;
};

// Calls visit(const KeyRect&) for every key, in row order and key order.
template <class Visit>
void keyRectangles(const keyb& keyboard, int paneWidth, Visit&& visit) {
    const int left0 = keyboardLeft(keyboard, paneWidth);
    std::int64_t rowTop = 10;
    int reach = 0;
    bool firstRow = true;
    for (const auto& row : keyboard.rows) {
        int x = 0;
        const int top = saturatingInt(rowTop);
        for (const key& k : row) {
            KeyRect r{&k, saturatingInt(std::int64_t(left0) + x), top, 0, 0};
            r.right = saturatingTrunc((r.left + double(k.width) * 33) - 2);
            r.bottom = saturatingTrunc((r.top + double(k.height) * 32) - 2);
            if (k.width == 0) {
                // Stretches to where the first row ends.
                const std::int64_t remaining = std::int64_t(reach) - x;
                if (remaining != 0)
                    r.right = saturatingInt(r.left + remaining - 3);
            }
            visit(static_cast<const KeyRect&>(r));
            x = nextKeyX(x, k.width);
            if (firstRow)
                reach = x;
        }
        firstRow = false;
        rowTop += 33;
    }
}
