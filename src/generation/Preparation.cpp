#include "generation/Preparation.h"

#include "exercise/ExerciseStart.h"
#include "exercise/ExerciseState.h"
#include "exercise/TextView.h"
#include "platform/Random.h"

#include <cstdint>
#include <ctime>

void prepareExercise() {
    switchOffLitKeys();
    // Two exercises started within the same second draw the same words.
    randomSeed(static_cast<std::uint32_t>(std::time(nullptr)));
    state.running.currentView.reset();
    state.running.idleMs = 0;
}
