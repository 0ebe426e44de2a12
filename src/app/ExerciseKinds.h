// How the history names an exercise started from the menu.
#pragma once

#include "exercise/ExerciseOutcome.h"

#include <QAction>
#include <filesystem>

// The item's caption without its accelerator marks, and the dictionary its words came from.
ExerciseKind exerciseKind(const QAction& item);
// "polski" or "angielski" for the program's two dictionaries, else the file's name.
QString dictionaryName(const std::filesystem::path& dictionary);
// A text file's exercise is named after the file.
ExerciseKind textFileKind(const std::filesystem::path& file);
