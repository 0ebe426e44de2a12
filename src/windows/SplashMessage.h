// The splash window's hidden message. It is kept only scrambled, each byte one more than the
// Windows-1250 code of its character, and ends with a zero byte.
#pragma once

#include <string>

inline constexpr int splashMessageLength = 100;
extern const unsigned char scrambledSplashMessage[splashMessageLength + 1];

// The message in Windows-1250 bytes.
std::string splashMessage();
