/*
 * A table-driven check that keyBytes turns a Qt key press into Windows-1250 bytes. Text keys
 * become their code-page byte, and control keys become their ASCII control code even without event
 * text. Characters outside the code page become a single NUL, and keys with no character, Delete
 * included, give nothing.
 */
#include "platform/KeyInput.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {
// `what` names the case in failure output. In `bytes`, an empty string means the key yields
// nothing, and a one-byte NUL string means a character the code page cannot hold.
struct KeyCase {
    const char* what;
    int key;
    QString text;
    Qt::KeyboardModifiers modifiers;
    std::string bytes;
};

// AltGr may be reported as GroupSwitch or as Ctrl+Alt; in both cases the result follows the event
// text, not the key code, as the x key giving ź shows.
const KeyCase keyCases[] = {
    {"letter", Qt::Key_A, QStringLiteral("a"), Qt::NoModifier, "a"},
    {"capital with Shift", Qt::Key_A, QStringLiteral("A"), Qt::ShiftModifier, "A"},
    {"AltGr letter", Qt::Key_A, QStringLiteral("ą"), Qt::GroupSwitchModifier, "\xB9"},
    {"Shift+AltGr capital", Qt::Key_A, QStringLiteral("Ą"),
     Qt::GroupSwitchModifier | Qt::ShiftModifier, "\xA5"},
    {"AltGr reported as Ctrl+Alt", Qt::Key_L, QStringLiteral("ł"),
     Qt::ControlModifier | Qt::AltModifier, "\xB3"},
    {"z with dot", Qt::Key_Z, QStringLiteral("ż"), Qt::GroupSwitchModifier, "\xBF"},
    {"x key gives z with acute", Qt::Key_X, QStringLiteral("ź"), Qt::GroupSwitchModifier, "\x9F"},
    {"space", Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier, " "},
    {"digit from the keypad", Qt::Key_5, QStringLiteral("5"), Qt::KeypadModifier, "5"},
    {"symbol", Qt::Key_BraceLeft, QStringLiteral("{"), Qt::ShiftModifier, "{"},
    {"Backspace", Qt::Key_Backspace, QStringLiteral("\x08"), Qt::NoModifier, "\x08"},
    {"Backspace without text", Qt::Key_Backspace, QString(), Qt::NoModifier, "\x08"},
    {"Return", Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier, "\x0d"},
    {"keypad Enter without text", Qt::Key_Enter, QString(), Qt::KeypadModifier, "\x0d"},
    {"Tab", Qt::Key_Tab, QStringLiteral("\t"), Qt::NoModifier, "\x09"},
    {"Shift+Tab", Qt::Key_Backtab, QString(), Qt::ShiftModifier, "\x09"},
    {"Escape", Qt::Key_Escape, QStringLiteral("\x1b"), Qt::NoModifier, "\x1b"},
    {"Ctrl+A under X", Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier, "\x01"},
    {"Cyrillic letter", Qt::Key_unknown, QStringLiteral("ж"), Qt::NoModifier, std::string(1, '\0')},
    {"emoji outside the BMP", Qt::Key_unknown, QString::fromUcs4(U"\U0001F600", 1), Qt::NoModifier,
     std::string(1, '\0')},
    {"euro sign", Qt::Key_E, QStringLiteral("€"), Qt::GroupSwitchModifier, "\x80"},
    {"Shift alone", Qt::Key_Shift, QString(), Qt::ShiftModifier, ""},
    {"AltGr alone", Qt::Key_AltGr, QString(), Qt::GroupSwitchModifier, ""},
    {"arrow", Qt::Key_Left, QString(), Qt::NoModifier, ""},
    {"function key", Qt::Key_F5, QString(), Qt::NoModifier, ""},
    {"Delete with X's DEL text", Qt::Key_Delete, QStringLiteral("\x7f"), Qt::NoModifier, ""},
};
} // namespace

TEST(KeyInput, KeyEventsBecomeWindows1250Bytes) {
    for (const KeyCase& c : keyCases) {
        // The event is built directly with no window or focus, carrying just the key, modifiers
        // and text.
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        EXPECT_EQ(keyBytes(event), c.bytes) << c.what;
    }
}
