// Windows-1250 bytes <-> Unicode: the only code page of exercise text inside the program.
#pragma once

#include <QString>
#include <string>
#include <string_view>

// The Unicode character of a byte; the five undefined bytes give U+FFFD.
char16_t cp1250ToUnicode(unsigned char byte);
// The byte of a Unicode character, or -1 when Windows-1250 cannot hold it.
int unicodeToCp1250(char32_t ch);

QString fromCp1250(std::string_view bytes);
// For drawing: NUL and the undefined bytes become a visible replacement glyph.
QString fromCp1250ForDisplay(std::string_view bytes);
// Characters Windows-1250 cannot hold become the byte `unknown`.
std::string toCp1250(const QString& text, char unknown);
// Characters Windows-1250 cannot hold are left out (text typed into an input box).
std::string toCp1250Dropping(const QString& text);
