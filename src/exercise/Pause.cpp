#include "exercise/Pause.h"

#include "exercise/ExerciseState.h"
#include "exercise/ControlAccess.h"
#include "platform/Cp1250.h"
#include "platform/StatusBar.h"

#include <QAction>

namespace {
const std::string& hint() {
    static const std::string text =
        toCp1250(QStringLiteral("-    naciśnij podświetlony klawisz aby kontynuować"), '?');
    return text;
}
} // namespace

void timer2Tick() {
    StatusBar* bar = state.controls.StatusBar1;
    if (!bar)
        return;
    Canvas& canvas = bar->canvas();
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
    state.paused = false;
    state.idleMs = 0;
    enableTimer(state.controls.Timer1, true);
    enableTimer(state.controls.Timer2, false);
    if (StatusBar* bar = state.controls.StatusBar1)
        bar->canvas().TextOut(2, 3, blank);
}

void drawStatusPanel(Canvas& canvas, const TRect& panel) {
    canvas.font.color = clBlack;
    canvas.TextOut(panel.left + 75, panel.top + 2,
                   state.paused ? std::string("-    use any key to continue")
                                : std::string(28, ' '));
}

void toggleAutoStop(bool wasChecked) {
    QAction* item = state.controls.AllowAutoStop1;
    if (!wasChecked) {
        if (item)
            item->setChecked(true);
        return;
    }
    if (item)
        item->setChecked(false);
    if (state.paused)
        resumeExercise(std::string(129, ' '));
}
