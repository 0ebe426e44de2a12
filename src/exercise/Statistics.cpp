#include "exercise/Statistics.h"

#include "exercise/ExerciseScreen.h"
#include "exercise/ExerciseState.h"
#include "exercise/TextView.h"
#include "platform/Clock.h"

#include <algorithm>

namespace {
constexpr std::size_t momentaryWindow = 20;

// The whole steps of the exercise clock that really passed since the last tick. Keys
// queued behind their 50 ms flashes can hold the timer back for many periods; its late tick
// then counts them all. Time after the learner's last key plus the auto-stop delay does not
// count: the exercise would have paused by then.
std::int32_t stepsPassed(std::int32_t now) {
    std::int64_t until = now;
    if (state.options.autoStopAllowed && !state.running.keystrokeTimes.empty())
        until = std::min(until, std::int64_t(state.running.keystrokeTimes.back()) +
                                    state.options.autoStopDelayMs);
    const std::int64_t passed = (until - state.running.lastTickMs) / statisticsTickMs;
    return std::int32_t(std::clamp<std::int64_t>(passed, 0, INT32_MAX / statisticsTickMs));
}

void addElapsed(std::int32_t steps) {
    const std::int64_t total =
        std::int64_t(state.running.elapsedMs) + std::int64_t(steps) * statisticsTickMs;
    state.running.elapsedMs = std::int32_t(std::min<std::int64_t>(total, INT32_MAX));
    // The next step is due one period after this one was, whenever the timer fires.
    state.running.lastTickMs += steps * statisticsTickMs;
}
} // namespace

void countPassedSteps() {
    if (const std::int32_t steps = stepsPassed(clockMs()))
        addElapsed(steps);
}

std::int32_t charsPerMinute(std::int64_t n, std::int32_t ms) {
    if (ms == 0)
        return 0;
    return static_cast<std::int32_t>(n * 60000 / ms);
}

std::int32_t effectiveCharsPerMinute(std::int32_t typed, std::int32_t errors, std::int32_t ms) {
    const std::int64_t good = std::int64_t(typed) - 2 * std::int64_t(errors);
    return std::max(charsPerMinute(good, ms), 0);
}

QString elapsedTimeText(std::int32_t ms) {
    return QStringLiteral("%1min %2sec").arg(ms / 60000).arg(ms % 60000 / 1000);
}

void resetStatistics() {
    ExerciseScreen& screen = *state.hooks.screen;
    state.running.keystrokeTimes.clear();
    screen.runStatisticsTimer(false);
    screen.runBlinkTimer(true);
    state.running.paused = true;
    state.running.elapsedMs = 0;
    std::optional<std::int32_t> left;
    if (state.running.currentView)
        left = totalCount(*state.running.currentView);
    screen.showClearedStatistics(left);
}

StatisticsSnapshot takeSnapshot() {
    const textView& view = *state.running.currentView;
    const std::int32_t total = totalCount(view);
    const std::int32_t typed = typedCount(view);
    const std::int32_t errors = errorCount(view);

    StatisticsSnapshot s;
    s.elapsedMs = state.running.elapsedMs;
    s.charactersLeft = total - typed;
    s.errors = errors;
    if (total != 0)
        s.progressPercent = static_cast<std::int32_t>(std::int64_t(typed) * 100 / total);
    if (typed != 0)
        s.errorPercent = static_cast<std::int32_t>(std::int64_t(errors) * 100 / typed);
    // The first tick counts as a full second, so that early speeds stay sane.
    const std::int32_t ms = state.running.elapsedMs != 0 && state.running.elapsedMs < 1000
                                ? 1000
                                : state.running.elapsedMs;
    s.overallCpm = charsPerMinute(typed, ms);
    s.effectiveCpm = effectiveCharsPerMinute(typed, errors, ms);
    s.momentaryCpm = momentaryCharsPerMinute();
    return s;
}

void statisticsTick() {
    if (!state.running.currentView)
        return;
    ExerciseScreen& screen = *state.hooks.screen;
    if (state.running.currentView->finished)
        screen.runStatisticsTimer(false);
    else
        addElapsed(std::max(stepsPassed(clockMs()), 1));

    StatisticsSnapshot snapshot = takeSnapshot();
    // The time shown is the time counted; the speeds use at least a second of it.
    if (state.running.elapsedMs != 0 && state.running.elapsedMs < 1000)
        state.running.elapsedMs = 1000;
    screen.showStatistics(snapshot);

    state.running.idleMs += statisticsTickMs;
    if (state.running.idleMs >= state.options.autoStopDelayMs && state.options.autoStopAllowed) {
        screen.runStatisticsTimer(false);
        screen.runBlinkTimer(true);
        state.running.paused = true;
    }
}

std::int32_t momentaryCharsPerMinute() {
    const std::int32_t now = clockMs();
    auto& times = state.running.keystrokeTimes;
    if (times.size() > momentaryWindow)
        times.erase(times.begin(), times.end() - momentaryWindow);

    std::int64_t n = static_cast<std::int64_t>(times.size());
    std::int32_t span = 0;
    if (n != 0) {
        span = now - times.front();
        // No keystroke for over two seconds: the learner has stopped.
        if (now - times.back() > 2000)
            n = 0;
    }
    span = std::max(span, 1000);
    return charsPerMinute(n, span);
}
