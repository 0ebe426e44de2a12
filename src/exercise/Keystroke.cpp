/*
 * Takes one typed character through the exercise. keyPress resumes a pause or times the key, and
 * processKey judges it against the model, tallies it, flashes its key and lights the next. When
 * the last line is complete, finishExercise builds the outcome and the results text. The view's
 * lines alternate: the model line is at current - 1 and its typed line at current.
 */
#include "exercise/Keystroke.h"

#include "exercise/ExerciseScreen.h"
#include "exercise/ExerciseStart.h"
#include "exercise/ExerciseState.h"
#include "exercise/Pause.h"
#include "exercise/Statistics.h"
#include "keyboard/KeyboardPainter.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Saturating.h"

#include <algorithm>

namespace {
constexpr char backspace = '\x08';
constexpr std::size_t keptKeystrokes = 20;

// An empty model line further down cannot be typed; it fails when the learner reaches it.
char modelChar(std::string_view model, std::size_t pos) {
    // For a non-empty line pos stays below its size, because the line ends as soon as the typed
    // length reaches it; only an empty model line gets here.
    if (pos >= model.size())
        throw AppError(QStringLiteral("Pusty wiersz ćwiczenia"));
    return model[pos];
}

void lightNext(keyb& keyboard, char c) {
    const std::string next(1, c);
    lightKeys(keyboard, state.hooks.screen->keyboardCanvas(), next, LightMode::Next,
              keyboardLook());
    keyboard.litChar = next;
    keyboard.lit = true;
}
} // namespace

std::optional<FinishedExercise> keyPress(char key) {
    // A key that ends a pause has no meaningful time since the one before.
    std::optional<std::int32_t> sinceLastKey;
    if (state.running.paused)
        resumeExercise(resumeByKeyBlank);
    else if (!state.running.keystrokeTimes.empty())
        sinceLastKey = clockMs() - state.running.keystrokeTimes.back();
    if (!state.running.currentView)
        return std::nullopt;
    std::optional<FinishedExercise> finished =
        processKey(*state.running.currentView, key, sinceLastKey);
    // The time is taken after processKey, whose flash sleeps 50 ms, so the next key's gap does not
    // include this key's flash.
    recordKeystrokeTime(clockMs());
    state.running.idleMs = 0;
    return finished;
}

void recordKeystrokeTime(std::int32_t ms) {
    auto& times = state.running.keystrokeTimes;
    times.push_back(ms);
    if (times.size() > keptKeystrokes)
        times.erase(times.begin(), times.end() - keptKeystrokes);
}

std::optional<FinishedExercise> processKey(textView& view, char ch,
                                           std::optional<std::int32_t> sinceLastKeyMs) {
    // Keys after the end of the text are ignored, though keyPress still records their time.
    if (view.finished)
        return std::nullopt;
    keyb& keyboard = *view.keyboard;
    const std::size_t cur = static_cast<std::size_t>(view.current);

    const bool stops = learnerAids().errorStopsCursor;
    // The first key of a line follows the eye's jump to it, and a key after a long wait
    // follows a break: neither says how fast the key itself is.
    const bool lineStart = !view.lineBegun;
    // This is set before the key is judged, so a backspace as a line's first key uses up the line
    // start and the key after it is timed.
    view.lineBegun = true;
    if (ch == backspace) {
        // With the cursor stopping at errors every character kept is right: nothing to take back.
        std::string& typed = view.lines.typedLine(cur);
        if (!typed.empty() && !stops)
            typed.pop_back();
        paintView(view);
        flashKey(keyboard, backspace, true);
    } else {
        std::string& typed = view.lines.typedLine(cur);
        // The expected character sits at the typed length in the model line above; with the cursor
        // stopping, typed holds only right keys, so this is still the next one to type.
        const char expected = modelChar(view.lines[cur - 1], typed.size());
        const bool right = ch == expected;
        // A gap longer than the auto-stop delay is left untimed; with the 3000 ms default, a key
        // 3500 ms after the last is not timed.
        const bool longWait = sinceLastKeyMs && *sinceLastKeyMs > state.options.autoStopDelayMs;
        if (right || !stops)
            typed.push_back(ch);
        else
            view.heldErrors = saturatingInt(std::int64_t(view.heldErrors) + 1);
        view.cursorWaits = !right && stops;
        view.tally.add(expected, ch, lineStart || longWait ? std::nullopt : sinceLastKeyMs);
        flashKey(keyboard, ch, right);
    }

    const std::size_t typedLength = view.lines.typedLine(cur).size();
    // The line is complete at the model's length; with the cursor not stopping, wrong characters
    // count toward that length too.
    if (typedLength == view.lines[cur - 1].size()) {
        if (view.lines.size() == cur + 1) {
            view.finished = true;
            paintView(view);
            countPassedSteps();
            return finishExercise(view);
        }
        // Moves past the next model line to the typed line under it, which addTypedLine then
        // creates.
        view.current += 2;
        view.lineBegun = false;
        const std::size_t next = static_cast<std::size_t>(view.current);
        view.lines.addTypedLine();
        paintView(view);
        lightNext(keyboard, modelChar(view.lines[next - 1], 0));
    } else {
        drawTypedLine(view, view.current, cursorRow(view));
        drawCursor(view);
        lightNext(keyboard, modelChar(view.lines[cur - 1], typedLength));
    }
    return std::nullopt;
}

void flashKey(keyb& keyboard, char ch, bool correct) {
    ExerciseScreen& screen = *state.hooks.screen;
    Canvas& canvas = screen.keyboardCanvas();
    const KeyboardLook look = keyboardLook();
    // The next key's light goes dark for the flash, and lit is left false; processKey lights a key
    // again afterwards, except at the end of the text.
    lightKeys(keyboard, canvas, keyboard.litChar, LightMode::Unlit, look);
    keyboard.lit = false;
    const std::string pressed(1, ch);
    lightKeys(keyboard, canvas, pressed, correct ? LightMode::Correct : LightMode::Wrong, look);
    // The GUI thread is about to block: put the flash on screen first.
    screen.showKeyboardNow();
    sleepMs(50);
    lightKeys(keyboard, screen.keyboardCanvas(), pressed, LightMode::Unlit, look);
    keyboard.lit = false;
}

QString gradeText(std::int32_t effective) {
    // These are thresholds on the effective characters per minute: 245, for example, falls under
    // 240 and gives the second grade from the top.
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
    const ResultFigures f = resultFigures(typed, errors, elapsedMs);
    const auto n = [](std::int32_t v) { return QString::number(v); };
    return QStringLiteral("Błędy: ") + n(errors) + QStringLiteral(" w ") + n(typed) +
           QStringLiteral(" znakach napisanych - ") + n(f.percent) + QStringLiteral(" %\n\n") +
           QStringLiteral("Prędkość: ") + n(f.speed) + QStringLiteral(" znaków na minutę.") +
           QStringLiteral("\nWPM: ") + n(f.wpm) + QStringLiteral(" słów na minutę\n\n") +
           QStringLiteral("Faktyczna prędkość(po uwzględnieniu błędów): ") + n(f.effective) +
           QStringLiteral(" znaków na minutę\n\n") + QStringLiteral("Ocena: ") +
           gradeText(f.effective) +
           QStringLiteral("\n\nMożesz powtórzyć lekcję naciskając CTRL+R po zamknięciu tego okna.");
}

ExerciseOutcome outcomeOf(const textView& view) {
    ExerciseOutcome outcome;
    outcome.kind = state.running.kind;
    outcome.elapsedMs = state.running.elapsedMs;
    outcome.figures = resultFigures(typedCount(view), errorCount(view), state.running.elapsedMs);
    // chopped(1) drops the line feed that gradeText appends, so the history gets the bare grade.
    outcome.grade = gradeText(outcome.figures.effective).chopped(1);
    // This points into the view's tally, so it is valid only while the view lives; finishExercise
    // calls the recorder while it does.
    outcome.keys = &view.tally;
    return outcome;
}

FinishedExercise finishExercise(const textView& view) {
    FinishedExercise finished;
    // The recorder runs before the results text is built; any failure it returns travels with the
    // results, to be shown after the box.
    if (state.hooks.recordOutcome)
        finished.recordFailure = state.hooks.recordOutcome(outcomeOf(view));
    finished.resultsText = resultsText(typedCount(view), errorCount(view), state.running.elapsedMs);
    return finished;
}
