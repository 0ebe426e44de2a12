// The keyboard layout the program ships, loaded as the main window loads it.
#pragma once

#include "keyboard/Keyboard.h"
#include "keyboard/LayoutFile.h"
#include "platform/AppError.h"
#include "platform/StrToFloat.h"

#include <exception>
#include <string>

// The shipped file loads without a notice: one would mean the fixture is not what the tests
// think, so it fails the test as the load's own error does.
inline keyb loadShippedLayout() {
    decimalSeparator = ','; // as the main window sets it at start-up
    keyb keyboard;
    const LayoutLoad load =
        loadKeyboardLayout(keyboard, std::string(KALVO_SOURCE_DIR) + "/Files/myKeyboard");
    if (load.error)
        std::rethrow_exception(load.error);
    if (!load.notices.empty())
        throw AppError(QStringLiteral("The shipped layout gave the notice: ") +
                       load.notices.front().text);
    return keyboard;
}
