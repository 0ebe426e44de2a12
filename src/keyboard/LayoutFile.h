// The keyboard layout file: one command per line.
#pragma once

#include "keyboard/Keyboard.h"

#include <filesystem>
#include <string_view>

// What one line did to the rows. A stray line is skipped and loading goes on; a field letter
// not followed by ':' ends the loading.
enum class LayoutLineResult { Applied, Skipped, Fatal };

// Appends the rows and keys of the file to the keyboard. Errors of the reader and of the lines
// pass through; a skipped line shows the "Info" box, and a fatal one raises "Nieprawidłowy
// format pliku!" after its own "Error" box.
void loadKeyboardLayout(keyb& keyboard, const std::filesystem::path& path);
// Applies one line and shows nothing; errors of the line's value are raised.
LayoutLineResult parseLayoutLine(KeyRows& rows, std::string_view line);
// Shows the box of a skipped or fatal line, as the loader does; true for the fatal one.
bool showLayoutLineResult(LayoutLineResult result);
