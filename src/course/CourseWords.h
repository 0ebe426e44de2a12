// The words course lessons are made of: the ranked list of the language and its whole dictionary.
#pragma once

#include "datafiles/DataFileReader.h"
#include "datafiles/WordList.h"

#include <filesystem>

struct CourseWords {
    WordList ranked;     // most frequent first
    WordList dictionary; // every word, for what the ranked list lacks
};

// Both files read once (Windows-1250, one word a line), as readDataFile reads them: its errors
// and its notice for an unreadable file.
FileContents<CourseWords> loadCourseWords(const std::filesystem::path& ranked,
                                          const std::filesystem::path& dictionary);
