/*
 * Builds the keyboard on first use and turns model lines into a running exercise. startExercise
 * keeps the lines and kind for restart and history, then beginExercise makes and paints the view,
 * lights the first key and leaves the exercise paused with cleared statistics. Every pane paints
 * its keys with keyboardLook, so a course lesson's aids show on the keyboard too.
 */
#include "exercise/ExerciseStart.h"

#include "exercise/ExerciseScreen.h"
#include "exercise/ExerciseState.h"
#include "exercise/Notices.h"
#include "exercise/Statistics.h"
#include "exercise/TextView.h"
#include "keyboard/KeyboardPainter.h"
#include "keyboard/LayoutFile.h"
#include "platform/AppError.h"

KeyboardLook keyboardLook() {
    return {learnerAids().fingersOnKeyboard};
}

void loadKeyboard() {
    // The layout is read into a fresh keyboard, which moves into state only after loading and
    // painting succeed, so a throw from reportLayoutLoad leaves the old keyboard in place.
    auto keyboard = std::make_unique<keyb>();
    reportLayoutLoad(loadKeyboardLayout(*keyboard, state.files.keyboardPath));
    paintKeyboard(*keyboard, state.hooks.screen->keyboardCanvas(), keyboardLook());
    state.running.keyboard = std::move(keyboard);
}

void switchOffLitKeys() {
    keyb* keyboard = state.running.keyboard.get();
    if (!keyboard)
        return;
    if (keyboard->lit)
        lightKeys(*keyboard, state.hooks.screen->keyboardCanvas(), keyboard->litChar,
                  LightMode::Unlit, keyboardLook());
    keyboard->lit = false;
}

void startExercise(std::vector<std::string> lines, ExerciseKind kind) {
    // The vector is copied into one shared ModelLines, which the view and restartLines then both
    // hold.
    startExercise(std::make_shared<const ModelLines>(lines), std::move(kind));
}

void startExercise(std::shared_ptr<const ModelLines> lines, ExerciseKind kind) {
    if (!state.running.keyboard)
        loadKeyboard();
    state.running.restartLines = lines;
    state.running.kind = std::move(kind);
    beginExercise(std::move(lines));
}

void beginExercise(std::shared_ptr<const ModelLines> lines) {
    // Nothing could be typed, and the first key to light does not exist.
    if (lines->empty() || (*lines)[0].empty()) {
        state.running.currentView.reset();
        throw AppError(QStringLiteral("Ćwiczenie nie zawiera tekstu"));
    }
    ExerciseScreen& screen = *state.hooks.screen;
    Canvas& canvas = screen.textCanvas();
    const int width = canvas.width();
    const int height = canvas.height();
    keyb& keyboard = *state.running.keyboard;

    auto view = createView(std::move(lines), canvas, width, height, &keyboard);
    canvas.FillRect({0, 0, width, height});
    paintView(*view);
    Canvas& keys = screen.keyboardCanvas();
    paintKeyboard(keyboard, keys, keyboardLook());

    // The first character of the first line; the empty check above makes this index valid.
    const std::string first(1, view->lines[0][0]);
    lightKeys(keyboard, keys, first, LightMode::Next, keyboardLook());
    keyboard.litChar = first;
    keyboard.lit = true;

    state.running.currentView = std::move(view);
    state.running.elapsedMs = 0;
    screen.runStatisticsTimer(true);
    resetStatistics();
}
