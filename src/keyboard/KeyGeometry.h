// Key rectangles in a keyboard pane.
#pragma once

#include "keyboard/Keyboard.h"

#include "platform/Saturating.h"

#include <cstdint>

// Sizes come from the layout file unchecked (w:1e30 is a valid width), so every step that turns
// a floating-point result into a pixel coordinate saturates instead of overflowing; the drawing
// then clips to the pane.

// Pixels of one width unit and one height unit of a key.
inline constexpr int keyWidthUnit = 33;
inline constexpr int keyHeightUnit = 32;
// A key's face ends this far short of its units; the rest is the gap to the next key.
inline constexpr int keyGap = 2;
// The gap after a key in a row, and the distance from one row's top to the next.
inline constexpr int keySpacing = 1;
inline constexpr int rowPitch = 33;
// The first row's distance from the top of the pane.
inline constexpr int keyboardTop = 10;

// The position after a key of the given width: x advances by the key and its gap.
inline int nextKeyX(int x, float width) {
    return saturatingTrunc((double(keyWidthUnit) * width + keySpacing) + x);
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
    std::int64_t rowTop = keyboardTop;
    int reach = 0;
    bool firstRow = true;
    for (const auto& row : keyboard.rows) {
        int x = 0;
        const int top = saturatingInt(rowTop);
        for (const key& k : row) {
            KeyRect r{&k, saturatingInt(std::int64_t(left0) + x), top, 0, 0};
            r.right = saturatingTrunc((r.left + double(k.width) * keyWidthUnit) - keyGap);
            r.bottom = saturatingTrunc((r.top + double(k.height) * keyHeightUnit) - keyGap);
            if (k.width == 0) {
                // Stretches to where the first row ends, less the gap after its last key.
                const std::int64_t remaining = std::int64_t(reach) - x;
                if (remaining != 0)
                    r.right = saturatingInt(r.left + remaining - keyGap - keySpacing);
            }
            visit(static_cast<const KeyRect&>(r));
            x = nextKeyX(x, k.width);
            if (firstRow)
                reach = x;
        }
        firstRow = false;
        rowTop += rowPitch;
    }
}
