#include "exercise/ExerciseStart.h"

#include "exercise/ExerciseState.h"
#include "exercise/ControlAccess.h"
#include "exercise/Statistics.h"
#include "exercise/TextView.h"
#include "keyboard/KeyboardPainter.h"
#include "platform/AppError.h"
#include "platform/PaintBox.h"

void switchOffLitKeys() {
    keyb* keyboard = state.keyboard.get();
    if (!keyboard)
        return;
    if (keyboard->lit)
        lightKeys(*keyboard, keyboard->litChar, 4);
    keyboard->lit = false;
}

void startExercise(std::vector<std::string> lines) {
    if (!state.keyboard)
        state.keyboard = std::make_unique<keyb>(state.controls.PaintBox2, state.keyboardPath);
    state.restartLines = std::make_unique<std::vector<std::string>>(lines);
    beginExercise(std::move(lines));
}

void beginExercise(std::vector<std::string> lines) {
    // Nothing could be typed, and the first key to light does not exist.
    if (lines.empty() || lines.front().empty()) {
        state.currentView.reset();
        throw AppError(QStringLiteral("Ćwiczenie nie zawiera tekstu"));
    }
    PaintBox& pane = *state.controls.PaintBox1;
    Canvas& canvas = pane.canvas();
    const int width = pane.width();
    const int height = pane.height();
    keyb& keyboard = *state.keyboard;

    auto view = createView(std::move(lines), canvas, width, height, &keyboard);
    canvas.FillRect({0, 0, width, height});
    paintView(*view);
    paintKeyboard(keyboard);

    const std::string first(1, view->lines[0][0]);
    lightKeys(keyboard, first, 0);
    keyboard.litChar = first;
    keyboard.lit = true;

    state.currentView = std::move(view);
    state.elapsedMs = 0;
    enableTimer(state.controls.Timer1, true);
    resetStatistics();
}
