#include "exercise/ExerciseState.h"

#include "exercise/TextView.h"

ExerciseState state;

ExerciseState::ExerciseState() = default;
ExerciseState::~ExerciseState() = default;

void resetExerciseState() {
    state.currentView.reset();
    state.keyboard.reset();
    state.elapsedMs = 0;
    state.idleMs = 0;
    state.paused = false;
    state.autoStopDelayMs = 3000;
    state.autoStopAllowed = true;
    state.lastTickMs = 0;
    state.keystrokeTimes.clear();
    state.stopShown = true;
    state.restartLines.reset();
    state.startDir.clear();
    state.keyboardPath.clear();
    state.polDictPath.clear();
    state.angDictPath.clear();
    state.dictionaryPath.clear();
    state.exerciseLineCount = 6;
    state.kind = {};
    state.recordOutcome = nullptr;
    state.screen = nullptr;
}
