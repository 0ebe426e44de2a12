/*
 * Restarts the last started exercise from its kept lines and kind, after darkening the old lit
 * keys.
 */
#include "exercise/Restart.h"

#include "exercise/ExerciseStart.h"
#include "exercise/ExerciseState.h"
#include "exercise/TextView.h"

void repeatLesson() {
    switchOffLitKeys();
    if (!state.running.restartLines)
        return;
    state.running.currentView.reset();
    beginExercise(state.running.restartLines);
}
