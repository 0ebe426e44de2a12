#include "generation/LetterExercise.h"

#include "exercise/ExerciseStart.h"
#include "exercise/ExerciseState.h"
#include "generation/Preparation.h"
#include "generation/WordFilter.h"
#include "generation/WordLine.h"
#include "platform/MessageBox.h"

void startLetterExercise(const std::filesystem::path& dictionaryFile, std::string_view allowed) {
    // Read and checked before anything of the running exercise changes.
    const WordList candidates = filterWords(allowed, dictionaryFile);
    if (candidates.empty()) {
        messageBox(
            QStringLiteral("Nie można wygenerować żadnego textu dla tej kombinacji klawiszy!"),
            QStringLiteral("Error"), MB_ICONSTOP);
        return;
    }
    prepareExercise();
    startExercise(makeWordLines(candidates, state.exerciseLineCount));
}
