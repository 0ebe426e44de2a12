#include "generation/DictionaryWords.h"

#include "datafiles/DataFileReader.h"
#include "exercise/ExerciseStart.h"
#include "exercise/ExerciseState.h"
#include "generation/Preparation.h"
#include "generation/WordLine.h"

namespace {
// Not exerciseLineCount: random words make a longer exercise.
constexpr int randomWordLineCount = 12;
} // namespace

void startRandomWordExercise(const std::filesystem::path& dictionary) {
    prepareExercise();
    const WordList words = readDataFile(dictionary);
    startExercise(makeWordLines(words, randomWordLineCount));
}

void useDictionary(const std::filesystem::path& dictionary) {
    state.dictionaryPath = dictionary;
}
