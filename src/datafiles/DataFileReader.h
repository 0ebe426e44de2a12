// The two readers every file of the program goes through.
#pragma once

#include "datafiles/WordList.h"

#include <filesystem>
#include <string>

// The non-empty lines of a data file, byte for byte (NUL bytes left out).
// Raises AppError "Nie można otworzyć pliku: <path>"; a size that cannot be determined shows
// the "Błąd odczytu pliku!" box and gives an empty list.
WordList readDataFile(const std::filesystem::path& path);

// The whole text file as one line: CR, LF and TAB become spaces, cut at the first NUL.
std::string readTextFile(const std::filesystem::path& path);
