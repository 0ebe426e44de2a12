// The keyboard layout file: one command per line.
#pragma once

#include "keyboard/Keyboard.h"

#include <filesystem>
#include <string>

void loadKeyboardLayout(keyb& keyboard, const std::filesystem::path& path);
// Applies one line; true only for the fatal format error (a field letter without ':').
bool parseLayoutLine(KeyRows& rows, const std::string& line);
