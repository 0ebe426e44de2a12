// The keyboard layout file: one command per line.
#pragma once

#include "keyboard/Keyboard.h"

#include <filesystem>
#include <string_view>

// Appends the rows and keys of the file to the keyboard. Errors of the reader and of the lines
// pass through; a line with a field letter not followed by ':' raises "Nieprawidłowy format
// pliku!" after its own "Error" box.
void loadKeyboardLayout(keyb& keyboard, const std::filesystem::path& path);
// Applies one line; true only for the fatal format error (a field letter without ':'), whose
// box it has already shown.
bool parseLayoutLine(KeyRows& rows, std::string_view line);
