/*
 * Starts the standard letter exercise and supplies the notice shown when a character set yields no
 * words.
 */
#include "generation/LetterExercise.h"

#include "exercise/ExerciseStart.h"
#include "exercise/ExerciseState.h"
#include "generation/Preparation.h"
#include "generation/WordFilter.h"
#include "generation/WordLine.h"

Notice noTextNotice() {
    return {QStringLiteral("Nie można wygenerować żadnego textu dla tej kombinacji klawiszy!"),
            QStringLiteral("Error"), NoticeIcon::Stop};
}

void startLetterExercise(const std::filesystem::path& dictionaryFile, std::string_view allowed,
                         ExerciseKind kind) {
    // Read and checked before anything of the running exercise changes.
    const WordList candidates = filterWords(allowed, dictionaryFile);
    // The empty check must stay ahead of prepareExercise; if it moved after it, a failed start
    // would leave no exercise.
    if (candidates.empty())
        throw NoticeError(noTextNotice());
    prepareExercise();
    startExercise(makeWordLines(candidates, state.options.exerciseLineCount), std::move(kind));
}
