// The drill of the learner's own characters.
#pragma once

// Asks for the characters ("Selected letters", "Wprowadź znaki:"); Cancel does nothing, an
// empty answer shows "Nie wprowadzono żadnych znaków". Otherwise the characters exactly as
// typed, spaces and case included, are the allowed set of startLetterExercise with the current
// dictionary. Characters Windows-1250 cannot hold are dropped; none left counts as empty.
void startSelectedCharactersExercise();
