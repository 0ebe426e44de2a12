/*
 * Starts an exercise of random entries from a whole dictionary and records which dictionary the
 * lessons use. The random start discards the running exercise before reading, and the history
 * names it after the command and the dictionary.
 */
#include "generation/DictionaryWords.h"

#include "datafiles/DataFileReader.h"
#include "exercise/ExerciseStart.h"
#include "exercise/ExerciseState.h"
#include "exercise/Notices.h"
#include "generation/ExerciseKinds.h"
#include "generation/Preparation.h"
#include "generation/WordLine.h"

namespace {
// Not exerciseLineCount: random words make a longer exercise.
constexpr int randomWordLineCount = 12;
} // namespace

void startRandomWordExercise(const std::filesystem::path& dictionary, const QString& command) {
    prepareExercise();
    const WordList words = reported(readDataFile(dictionary));
    startExercise(makeWordLines(words, randomWordLineCount), wordsKind(command, dictionary));
}

void useDictionary(const std::filesystem::path& dictionary) {
    state.files.dictionaryPath = dictionary;
}
