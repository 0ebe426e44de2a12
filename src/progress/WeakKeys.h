// The learner's weakest characters and a drill of dictionary words rich in them.
#pragma once

#include "datafiles/WordList.h"
#include "exercise/ExerciseOutcome.h"
#include "progress/ProgressStore.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The drill looks at this many of the newest exercises.
inline constexpr int weakKeyHistory = 20;
inline constexpr std::size_t weakKeyCount = 5;
// Fewer presses than this say nothing about a key.
inline constexpr std::uint32_t weakKeyMinPresses = 3;

struct WeakCharacter {
    char ch; // Windows-1250
    double score;
};

// Printable characters, worst first: the error rate plus half of how much slower than the
// learner's average the key is. Keys with no fault at all are left out.
std::vector<WeakCharacter> rankWeakCharacters(const KeySummaries& keys,
                                              std::size_t count = weakKeyCount);

// Entries holding at least one of chars, those with more different ones and a larger share of
// them first; at most keep of them.
std::vector<std::string> wordsRichIn(const WordList& words, std::string_view chars,
                                     std::size_t keep = 2000);

// What the drill says of the characters it picked (Windows-1250, worst first): the history's
// kind of exercise, "Słabe klawisze: łąo", and the status bar's note, "Słabe klawisze: ł ą o".
ExerciseKind weakKeysKind(const QString& command, const std::filesystem::path& dictionary,
                          std::string_view characters);
QString weakKeysNote(const QString& command, std::string_view characters);

// Six lines of such words from the dictionary, or a notice raised saying why there are none;
// returns the note for the status bar.
QString startWeakKeysExercise(const std::filesystem::path& progressFile,
                              const std::filesystem::path& dictionary, const QString& command);
