/*
 * Flips the blinking STOP, ends a pause by restarting the clock and the statistics timer, and
 * handles the auto-stop option.
 */
#include "exercise/Pause.h"

#include "exercise/ExerciseScreen.h"
#include "exercise/ExerciseState.h"
#include "platform/Clock.h"

BlinkView blinkTick() {
    state.running.stopShown = !state.running.stopShown;
    return {state.running.stopShown};
}

void resumeExercise(const std::string& blank) {
    ExerciseScreen& screen = *state.hooks.screen;
    state.running.paused = false;
    state.running.idleMs = 0;
    // lastTickMs moves to now, so the time spent paused is never counted as passed steps.
    state.running.lastTickMs = clockMs();
    screen.runStatisticsTimer(true);
    screen.runBlinkTimer(false);
    screen.wipeStatus(blank);
}

std::string statusPanelText() {
    return state.running.paused ? std::string("-    use any key to continue") : runningPanelBlank;
}

bool toggleAutoStop(bool wasChecked) {
    state.options.autoStopAllowed = !wasChecked;
    // Unchecking auto-stop while paused resumes the exercise at once.
    if (wasChecked && state.running.paused)
        resumeExercise(resumeByOptionBlank);
    return state.options.autoStopAllowed;
}
