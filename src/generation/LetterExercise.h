// The standard start of a lesson or drill: dictionary words made of a set of characters.
#pragma once

#include "exercise/ExerciseOutcome.h"
#include "platform/Notice.h"

#include <filesystem>
#include <string_view>

// Six lines of the dictionary's words made only of allowed (Windows-1250) characters. When no
// word qualifies, the notice "Nie można wygenerować żadnego textu dla tej kombinacji klawiszy!"
// is raised and the running exercise goes on untouched: its view, its lit key and its timers.
// A dictionary that cannot be opened raises the reader's error, likewise leaving it alone.
void startLetterExercise(const std::filesystem::path& dictionaryFile, std::string_view allowed,
                         ExerciseKind kind);
// The notice of a command that found no word to make its lines of.
Notice noTextNotice();
