// The drill of the learner's own characters.
#pragma once

#include "exercise/ExerciseOutcome.h"

// The window asks for them first ("Selected letters", "Wprowadź znaki:"); Cancel does nothing.
inline constexpr const char* selectedCharactersCaption = "Selected letters";
inline constexpr const char* selectedCharactersPrompt = "Wprowadź znaki:";

// The characters exactly as typed, spaces and case included, are the allowed set of
// startLetterExercise with the current dictionary. Characters Windows-1250 cannot hold are
// dropped; none left raises the notice "Nie wprowadzono żadnych znaków".
void startSelectedCharactersExercise(const QString& typed, ExerciseKind kind);
