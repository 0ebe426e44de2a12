/*
 * Holds the single program-wide exercise state and works out which learner aids are in force.
 */
#include "exercise/ExerciseState.h"

#include "exercise/TextView.h"

ExerciseState state;

RunningExercise::RunningExercise() = default;
RunningExercise::RunningExercise(RunningExercise&&) noexcept = default;
RunningExercise& RunningExercise::operator=(RunningExercise&&) noexcept = default;
RunningExercise::~RunningExercise() = default;

void resetExerciseState() {
    state = ExerciseState{};
}

LearnerAids learnerAids() {
    // A non-empty course code marks a course lesson, which gets every aid whatever the options
    // say.
    if (!state.running.kind.course.isEmpty())
        return {true, true, true};
    const ExerciseOptions& o = state.options;
    return {o.errorStopsCursor, o.distinctErrors, o.fingersOnKeyboard};
}
