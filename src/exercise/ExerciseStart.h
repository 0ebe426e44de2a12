// Turning a list of model lines into a running exercise.
#pragma once

#include "exercise/ExerciseOutcome.h"
#include "exercise/ModelLines.h"
#include "keyboard/KeyboardPainter.h"

#include <memory>
#include <string>
#include <vector>

// The keyboard as the options show it; every pane of the exercise draws its keys so.
KeyboardLook keyboardLook();
// Reads the layout file at state.files.keyboardPath and paints it; any error leaves the keyboard as
// it was.
void loadKeyboard();
// Keeps the lines and what they are for the restart command and the history, then begins the
// exercise. Builds the keyboard first when there is none. An exercise without text raises
// "Ćwiczenie nie zawiera tekstu" and leaves no exercise current.
void startExercise(std::vector<std::string> lines, ExerciseKind kind);
void startExercise(std::shared_ptr<const ModelLines> lines, ExerciseKind kind);
// New view, painted with the keyboard, first key lit, statistics cleared, paused.
void beginExercise(std::shared_ptr<const ModelLines> lines);

// The first step of every exercise command: the keys lit for the old exercise go dark.
void switchOffLitKeys();
