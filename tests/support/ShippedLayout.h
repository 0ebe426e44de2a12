// The keyboard layout the program ships, loaded as the main window loads it.
#pragma once

#include "keyboard/Keyboard.h"
#include "keyboard/LayoutFile.h"
#include "platform/StrToFloat.h"

#include <string>

inline keyb loadShippedLayout() {
    decimalSeparator = ','; // as the main window sets it at start-up
    keyb keyboard;
    loadKeyboardLayout(keyboard, std::string(KALVO_SOURCE_DIR) + "/Files/myKeyboard");
    return keyboard;
}
