// The directory the program starts in, under which it finds its data files.
#pragma once

#include <filesystem>

// The process's current working directory as an absolute path, of any length.
std::filesystem::path currentDirectory();
// dir with exactly one path separator at its end ("/" stays "/").
std::filesystem::path withTrailingSeparator(const std::filesystem::path& dir);
