// Dictionary entries made only of a lesson's allowed characters.
#pragma once

#include "datafiles/WordList.h"

#include <filesystem>
#include <string_view>

// The entries of the dictionary file (as readDataFile gives them) all of whose bytes occur in
// allowed, in file order, duplicates included; byte for byte, so "a" does not allow "A". An
// empty set or a dictionary without entries gives an empty list. Reads and filters in one pass
// through a small buffer, anew at every call. Raises and shows what readDataFile does.
WordList filterWords(std::string_view allowed, const std::filesystem::path& dictionary);
