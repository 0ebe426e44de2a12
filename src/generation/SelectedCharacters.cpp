/*
 * Converts the typed text to a Windows-1250 allowed set, stops with a notice when no character
 * survives, and otherwise starts a letter exercise over the current dictionary.
 */
#include "generation/SelectedCharacters.h"

#include "exercise/ExerciseState.h"
#include "generation/LetterExercise.h"
#include "platform/Cp1250.h"
#include "platform/Notice.h"

void startSelectedCharactersExercise(const QString& typed, ExerciseKind kind) {
    const std::string allowed = toCp1250Dropping(typed);
    if (allowed.empty())
        throw NoticeError({QStringLiteral("Nie wprowadzono żadnych znaków"),
                           QStringLiteral("Error"), NoticeIcon::Stop});
    startLetterExercise(state.files.dictionaryPath, allowed, std::move(kind));
}
