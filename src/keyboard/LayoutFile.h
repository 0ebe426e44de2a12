// The keyboard layout file: one command per line.
#pragma once

#include "keyboard/Keyboard.h"

#include "platform/Notice.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// What one line did to the rows. A stray line is skipped and loading goes on; a field letter
// not followed by ':' ends the loading.
enum class LayoutLineResult { Applied, Skipped, Fatal };

// What loading found, in the order to show it: the reader's notice, then an "Info" notice for
// each skipped line and an "Error" notice for a fatal one. The error that ended loading (a
// fatal line's "Nieprawidłowy format pliku!", a bad value) is raised after them.
struct LayoutLoad {
    std::vector<Notice> notices;
    std::exception_ptr error;
};

// Appends the rows and keys of the file to the keyboard. The reader's open and size errors
// pass through at once, before anything is read.
LayoutLoad loadKeyboardLayout(keyb& keyboard, const std::filesystem::path& path);
// Applies one line; errors of the line's value are raised.
LayoutLineResult parseLayoutLine(KeyRows& rows, std::string_view line);
// The notice of a skipped or fatal line.
std::optional<Notice> layoutLineNotice(LayoutLineResult result);
