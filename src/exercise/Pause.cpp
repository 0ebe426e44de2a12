#include "exercise/Pause.h"

#include "exercise/ExerciseScreen.h"
#include "exercise/ExerciseState.h"
#include "platform/Clock.h"
#include "platform/Cp1250.h"

namespace {
const std::string& hint() {
    static const std::string text =
        toCp1250(QStringLiteral("-    naciśnij podświetlony klawisz aby kontynuować"), '?');
    return text;
}
} // namespace

void timer2Tick() {
    Canvas& canvas = state.screen->statusCanvas();
    if (state.stopShown) {
        state.stopShown = false;
        // Drawn in the background colour: this is what erases "STOP".
        canvas.font.color = canvas.brush.color;
        canvas.TextOut(28, 3, "Stopped");
    } else {
        state.stopShown = true;
        canvas.font.color = clRed;
        canvas.TextOut(28, 3, "STOP");
    }
    canvas.font.color = clBlack;
    canvas.TextOut(75, 3, hint());
}

void resumeExercise(const std::string& blank) {
    ExerciseScreen& screen = *state.screen;
    state.paused = false;
    state.idleMs = 0;
    state.lastTickMs = clockMs();
    screen.runStatisticsTimer(true);
    screen.runBlinkTimer(false);
    screen.statusCanvas().TextOut(2, 3, blank);
}

void drawStatusPanel(Canvas& canvas, const TRect& panel) {
    canvas.font.color = clBlack;
    canvas.TextOut(panel.left + 75, panel.top + 2,
                   state.paused ? std::string("-    use any key to continue") : runningPanelBlank);
}

bool toggleAutoStop(bool wasChecked) {
    state.autoStopAllowed = !wasChecked;
    if (wasChecked && state.paused)
        resumeExercise(resumeByOptionBlank);
    return state.autoStopAllowed;
}
