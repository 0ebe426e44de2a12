#include "keyboard/KeyGeometry.h"

#include "platform/AppError.h"
#include "platform/PaintBox.h"

int firstRowWidth(const keyb& keyboard) {
    if (keyboard.rows.empty())
        throw AppError(QStringLiteral("List index out of bounds (0)"));
    int x = 0;
    for (const key& k : keyboard.rows.front())
        x = nextKeyX(x, k.width);
    return x;
}

int keyboardLeft(const keyb& keyboard) {
    return saturatingInt((std::int64_t(keyboard.paintBox->width()) - firstRowWidth(keyboard)) / 2);
}
