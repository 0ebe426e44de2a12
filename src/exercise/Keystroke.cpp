#include "exercise/Keystroke.h"

#include "exercise/ExerciseScreen.h"
#include "exercise/ExerciseState.h"
#include "exercise/Pause.h"
#include "exercise/Statistics.h"
#include "keyboard/KeyboardPainter.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

#include <algorithm>

namespace {
constexpr char backspace = '\x08';
constexpr std::size_t keptKeystrokes = 20;

// An empty model line further down cannot be typed; it fails when the learner reaches it.
char modelChar(std::string_view model, std::size_t pos) {
    if (pos >= model.size())
        throw AppError(QStringLiteral("Pusty wiersz ćwiczenia"));
    return model[pos];
}

void lightNext(keyb& keyboard, char c) {
    const std::string next(1, c);
    lightKeys(keyboard, state.screen->keyboardCanvas(), next, LightMode::Next);
    keyboard.litChar = next;
    keyboard.lit = true;
}
} // namespace

void keyPress(char key) {
    if (state.paused)
        resumeExercise(resumeByKeyBlank);
    if (!state.currentView)
        return;
    processKey(*state.currentView, key);
    recordKeystrokeTime(clockMs());
    state.idleMs = 0;
}

void recordKeystrokeTime(std::int32_t ms) {
    auto& times = state.keystrokeTimes;
    times.push_back(ms);
    if (times.size() > keptKeystrokes)
        times.erase(times.begin(), times.end() - keptKeystrokes);
}

void processKey(textView& view, char ch) {
    if (view.finished)
        return;
    keyb& keyboard = *view.keyboard;
    const std::size_t cur = static_cast<std::size_t>(view.current);

    if (ch == backspace) {
        std::string& typed = view.lines.typedLine(cur);
        if (!typed.empty())
            typed.pop_back();
        paintView(view);
        flashKey(keyboard, backspace, true);
    } else {
        std::string& typed = view.lines.typedLine(cur);
        const char expected = modelChar(view.lines[cur - 1], typed.size());
        typed.push_back(ch);
        flashKey(keyboard, ch, ch == expected);
    }

    const std::size_t typedLength = view.lines.typedLine(cur).size();
    if (typedLength == view.lines[cur - 1].size()) {
        if (view.lines.size() == cur + 1) {
            view.finished = true;
            paintView(view);
            countPassedSteps();
            showResults(view);
            return;
        }
        view.current += 2;
        const std::size_t next = static_cast<std::size_t>(view.current);
        view.lines.addTypedLine();
        paintView(view);
        lightNext(keyboard, modelChar(view.lines[next - 1], 0));
    } else {
        drawTypedLine(view, view.current, cursorRow(view));
        drawCursor(view);
        lightNext(keyboard, modelChar(view.lines[cur - 1], typedLength));
    }
}

void flashKey(keyb& keyboard, char ch, bool correct) {
    ExerciseScreen& screen = *state.screen;
    Canvas& canvas = screen.keyboardCanvas();
    lightKeys(keyboard, canvas, keyboard.litChar, LightMode::Unlit);
    keyboard.lit = false;
    const std::string pressed(1, ch);
    lightKeys(keyboard, canvas, pressed, correct ? LightMode::Correct : LightMode::Wrong);
    // The GUI thread is about to block: put the flash on screen first.
    screen.showKeyboardNow();
    sleepMs(50);
    lightKeys(keyboard, screen.keyboardCanvas(), pressed, LightMode::Unlit);
    keyboard.lit = false;
}

QString gradeText(std::int32_t effective) {
    if (effective >= 300)
        return QStringLiteral("celujący!\n");
    if (effective >= 240)
        return QStringLiteral("bardzo dobry\n");
    if (effective >= 200)
        return QStringLiteral("dobry\n");
    if (effective >= 150)
        return QStringLiteral("dostateczny\n");
    if (effective >= 75)
        return QStringLiteral("mierny\n");
    return QStringLiteral("niedostateczny\n");
}

QString resultsText(std::int32_t typed, std::int32_t errors, std::int32_t elapsedMs) {
    // Finished before the first tick: no time has been counted, so every speed is 0.
    const std::int32_t speed = charsPerMinute(typed, elapsedMs);
    const std::int32_t wpm = speed / 5;
    const std::int32_t effective = effectiveCharsPerMinute(typed, errors, elapsedMs);
    const std::int32_t percent =
        typed == 0 ? 0 : static_cast<std::int32_t>(std::int64_t(errors) * 100 / typed);
    const auto n = [](std::int32_t v) { return QString::number(v); };
    return QStringLiteral("Błędy: ") + n(errors) + QStringLiteral(" w ") + n(typed) +
           QStringLiteral(" znakach napisanych - ") + n(percent) + QStringLiteral(" %\n\n") +
           QStringLiteral("Prędkość: ") + n(speed) + QStringLiteral(" znaków na minutę.") +
           QStringLiteral("\nWPM: ") + n(wpm) + QStringLiteral(" słów na minutę\n\n") +
           QStringLiteral("Faktyczna prędkość(po uwzględnieniu błędów): ") + n(effective) +
           QStringLiteral(" znaków na minutę\n\n") + QStringLiteral("Ocena: ") +
           gradeText(effective) +
           QStringLiteral("\n\nMożesz powtórzyć lekcję naciskając CTRL+R po zamknięciu tego okna.");
}

void showResults(const textView& view) {
    messageBox(resultsText(typedCount(view), errorCount(view), state.elapsedMs),
               QStringLiteral("Wyniki"), 64);
}
