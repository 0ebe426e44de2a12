/*
 * Measures the first row by stepping nextKeyX over its keys, then centres that width in the pane;
 * keyRectangles uses the result as every row's left edge.
 */
#include "keyboard/KeyGeometry.h"

#include "platform/AppError.h"

int firstRowWidth(const keyb& keyboard) {
    if (keyboard.rows.empty())
        throw AppError(QStringLiteral("List index out of bounds (0)"));
    int x = 0;
    for (const key& k : keyboard.rows.front())
        x = nextKeyX(x, k.width);
    return x;
}

int keyboardLeft(const keyb& keyboard, int paneWidth) {
    return saturatingInt((std::int64_t(paneWidth) - firstRowWidth(keyboard)) / 2);
}
