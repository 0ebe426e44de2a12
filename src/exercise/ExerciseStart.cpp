#include "exercise/ExerciseStart.h"

#include "exercise/ExerciseScreen.h"
#include "exercise/ExerciseState.h"
#include "exercise/Statistics.h"
#include "exercise/TextView.h"
#include "keyboard/KeyboardPainter.h"
#include "keyboard/LayoutFile.h"
#include "platform/AppError.h"

void loadKeyboard() {
    auto keyboard = std::make_unique<keyb>();
    loadKeyboardLayout(*keyboard, state.keyboardPath);
    paintKeyboard(*keyboard, state.screen->keyboardCanvas());
    state.keyboard = std::move(keyboard);
}

void switchOffLitKeys() {
    keyb* keyboard = state.keyboard.get();
    if (!keyboard)
        return;
    if (keyboard->lit)
        lightKeys(*keyboard, state.screen->keyboardCanvas(), keyboard->litChar, LightMode::Unlit);
    keyboard->lit = false;
}

void startExercise(std::vector<std::string> lines) {
    startExercise(std::make_shared<const ModelLines>(lines));
}

void startExercise(std::shared_ptr<const ModelLines> lines) {
    if (!state.keyboard)
        loadKeyboard();
    state.restartLines = lines;
    beginExercise(std::move(lines));
}

void beginExercise(std::shared_ptr<const ModelLines> lines) {
    // Nothing could be typed, and the first key to light does not exist.
    if (lines->empty() || (*lines)[0].empty()) {
        state.currentView.reset();
        throw AppError(QStringLiteral("Ćwiczenie nie zawiera tekstu"));
    }
    ExerciseScreen& screen = *state.screen;
    Canvas& canvas = screen.textCanvas();
    const int width = canvas.width();
    const int height = canvas.height();
    keyb& keyboard = *state.keyboard;

    auto view = createView(std::move(lines), canvas, width, height, &keyboard);
    canvas.FillRect({0, 0, width, height});
    paintView(*view);
    Canvas& keys = screen.keyboardCanvas();
    paintKeyboard(keyboard, keys);

    const std::string first(1, view->lines[0][0]);
    lightKeys(keyboard, keys, first, LightMode::Next);
    keyboard.litChar = first;
    keyboard.lit = true;

    state.currentView = std::move(view);
    state.elapsedMs = 0;
    screen.runStatisticsTimer(true);
    resetStatistics();
}
