// How the history names an exercise: the command's name and the dictionary it drew from.
#pragma once

#include "exercise/ExerciseOutcome.h"

#include <filesystem>

// A menu caption without its accelerator marks.
QString commandName(const QString& caption);
// "polski" or "angielski" for the program's two dictionaries, else the file's name.
QString dictionaryName(const std::filesystem::path& dictionary);
// An exercise of the command that drew its words from the dictionary.
ExerciseKind wordsKind(const QString& command, const std::filesystem::path& dictionary);
// A text file's exercise is named after the file.
ExerciseKind textFileKind(const std::filesystem::path& file);
