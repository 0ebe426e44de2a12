#include "exercise/Restart.h"

#include "app/ExerciseStart.h"
#include "app/ExerciseState.h"
#include "exercise/TextView.h"

void repeatLesson() {
    switchOffLitKeys();
    if (!state.restartLines)
        return;
    state.currentView.reset();
    beginExercise(*state.restartLines);
}
