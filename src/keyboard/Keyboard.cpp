/*
 * Loads the layout file into this keyboard and then paints it, so the keys exist before the first
 * paint.
 */
#include "keyboard/Keyboard.h"

#include "keyboard/KeyboardPainter.h"
#include "keyboard/LayoutFile.h"

keyb::keyb(PaintBox* paintBox, const std::filesystem::path& path) : paintBox(paintBox) {
    loadKeyboardLayout(*this, path);
    paintKeyboard(*this);
}
