#include "exercise/Restart.h"

#include "exercise/ExerciseStart.h"
#include "exercise/ExerciseState.h"
#include "exercise/TextView.h"

void repeatLesson() {
    switchOffLitKeys();
    if (!state.restartLines)
        return;
    state.currentView.reset();
    beginExercise(state.restartLines);
}
