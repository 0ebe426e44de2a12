#include "generation/Preparation.h"

#include "exercise/ExerciseStart.h"
#include "exercise/ExerciseState.h"
#include "exercise/TextView.h"
#include "platform/Random.h"

void prepareExercise() {
    switchOffLitKeys();
    // Two exercises started within the same second draw the same words.
    randomSeed(exerciseSeed());
    state.running.currentView.reset();
    state.running.idleMs = 0;
}
