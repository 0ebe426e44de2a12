/*
 * Backspace, Enter and Tab map to fixed control bytes and Delete to nothing. Any other key's text
 * is encoded to Windows-1250, with unencodable characters as byte 0. The event overload only
 * forwards the key and its text.
 */
#include "platform/KeyInput.h"

#include "platform/Cp1250.h"

#include <QKeyEvent>

std::string keyBytes(int key, const QString& text) {
    switch (key) {
    case Qt::Key_Backspace:
        return std::string(1, '\x08');
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return std::string(1, '\x0d');
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return std::string(1, '\x09');
    case Qt::Key_Delete:
        // X gives Delete the text DEL; it types nothing.
        return {};
    default:
        return toCp1250(text, '\0');
    }
}

std::string keyBytes(const QKeyEvent& event) {
    return keyBytes(event.key(), event.text());
}
