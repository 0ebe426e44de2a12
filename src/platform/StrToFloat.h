// Number conversion with the process-wide decimal separator.
#pragma once

#include <string>

// ',' once the main window is created; never the C locale's.
extern char decimalSeparator;

// Blanks, sign, digits with an optional separator and digits, optional exponent, trailing spaces.
// Anything else, or a value outside the float range, raises
// "'%s' is not a valid floating point value".
float strToFloat(const std::string& text);
