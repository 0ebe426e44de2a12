// Turning a key press of Qt into the Windows-1250 character bytes the exercise judges.
#pragma once

#include <QString>
#include <string>

class QKeyEvent;

// Backspace, Enter and Tab give 8, 13 and 9 whatever text the event carries; otherwise each
// character of the text gives its byte, and a character Windows-1250 cannot hold gives byte 0,
// which no exercise line holds. Keys without text (Shift, arrows, Delete) give nothing.
// Modifiers never matter: AltGr letters and Ctrl combinations arrive with their text.
std::string keyBytes(int key, const QString& text);
std::string keyBytes(const QKeyEvent& event);
