#include "exercise/Statistics.h"

#include "exercise/ExerciseState.h"
#include "exercise/ControlAccess.h"
#include "exercise/TextView.h"
#include "platform/Chart.h"
#include "platform/Clock.h"

#include <QAction>
#include <algorithm>

namespace {
constexpr int timer1Default = 400;
constexpr std::size_t momentaryWindow = 20;

void resetChart(Chart* chart, const QString& title) {
    if (!chart)
        return;
    chart->clearSeries();
    chart->setTitleLine(0, title);
    chart->setLeftAxisMaximum(400);
}

void raiseAxisTo(Chart* chart, std::int32_t value) {
    if (chart && value > chart->leftAxisMaximum())
        chart->setLeftAxisMaximum(value);
}

void feedChart(Chart* chart, std::int32_t value, const QString& title) {
    if (!chart)
        return;
    chart->appendValue(value);
    chart->setTitleLine(0, title);
}

QString cpm(std::int32_t value) {
    return QString::number(value) + QStringLiteral(" (CPM)");
}

bool autoStopAllowed() {
    const QAction* item = state.controls.AllowAutoStop1;
    return !item || item->isChecked();
}
} // namespace

std::int32_t charsPerMinute(std::int64_t n, std::int32_t ms) {
    if (ms == 0)
        return 0;
    return static_cast<std::int32_t>(n * 60000 / ms);
}

std::int32_t effectiveCharsPerMinute(std::int32_t typed, std::int32_t errors, std::int32_t ms) {
    const std::int64_t good = std::int64_t(typed) - 2 * std::int64_t(errors);
    return std::max(charsPerMinute(good, ms), 0);
}

void resetStatistics() {
    ExerciseControls& c = state.controls;
    state.keystrokeTimes.clear();
    enableTimer(c.Timer1, false);
    enableTimer(c.Timer2, true);
    state.paused = true;
    setGaugeProgress(c.CGauge1, 0);
    setLabelText(c.Label14, QStringLiteral("Błędy"));
    setLabelText(c.Label4, QStringLiteral("0"));
    setLabelText(c.Label6, QStringLiteral("0min 0sec"));
    resetChart(c.Chart1, QStringLiteral("Prędkość średnia (ogólnie-CPM): "));
    resetChart(c.Chart2, QStringLiteral("Prędkość chwilowa (CPM): "));
    resetChart(c.Chart3, QStringLiteral("Prędkość średnia (faktycznie-CPM): "));
    setGaugeProgress(c.CGauge2, 0);
    setLabelText(c.Label10, QStringLiteral("0(CPM)"));
    setGaugeProgress(c.CGauge3, 0);
    setLabelText(c.Label11, QStringLiteral("0(CPM)"));
    setGaugeProgress(c.CGauge4, 0);
    setLabelText(c.Label13, QStringLiteral("0(CPM)"));
    setGaugeProgress(c.CGauge5, 0);
    state.elapsedMs = 0;
    if (state.currentView)
        setLabelText(c.Label4, QString::number(totalCount(*state.currentView)));
}

void timer1Tick() {
    if (!state.currentView)
        return;
    ExerciseControls& c = state.controls;
    const textView& view = *state.currentView;
    const int interval = timerInterval(c.Timer1, timer1Default);

    if (view.finished)
        enableTimer(c.Timer1, false);
    else
        state.elapsedMs += interval;

    const std::int32_t total = totalCount(view);
    const std::int32_t typed = typedCount(view);
    const std::int32_t errors = errorCount(view);

    if (total != 0)
        setGaugeProgress(c.CGauge1, static_cast<int>(std::int64_t(typed) * 100 / total));
    setLabelText(c.Label6, QStringLiteral("%1min %2sec")
                               .arg(state.elapsedMs / 60000)
                               .arg(state.elapsedMs % 60000 / 1000));
    setLabelText(c.Label4, QString::number(total - typed) + QStringLiteral(" znaków"));
    setLabelText(c.Label14, QStringLiteral("Błędy: ") + QString::number(errors));
    if (typed != 0)
        setGaugeProgress(c.CGauge5, static_cast<int>(std::int64_t(errors) * 100 / typed));

    // The first tick counts as a full second, so that early speeds stay sane.
    if (state.elapsedMs != 0 && state.elapsedMs < 1000)
        state.elapsedMs = 1000;
    const std::int32_t s = charsPerMinute(typed, state.elapsedMs);
    raiseAxisTo(c.Chart1, s);
    feedChart(c.Chart1, s, QStringLiteral("Prędkość średnia (ogólnie): ") + QString::number(s));
    setGaugeProgress(c.CGauge2, s);
    setLabelText(c.Label10, cpm(s));

    const std::int32_t e = effectiveCharsPerMinute(typed, errors, state.elapsedMs);
    // The effective chart keeps the scale of the overall one.
    raiseAxisTo(c.Chart3, s);
    feedChart(c.Chart3, e, QStringLiteral("Prędkość średnia (faktycznie): ") + QString::number(e));
    setGaugeProgress(c.CGauge3, e);
    setLabelText(c.Label11, cpm(e));

    updateMomentarySpeed();

    state.idleMs += interval;
    if (state.idleMs >= state.autoStopDelayMs && autoStopAllowed()) {
        enableTimer(c.Timer1, false);
        enableTimer(c.Timer2, true);
        state.paused = true;
    }
}

void updateMomentarySpeed() {
    ExerciseControls& c = state.controls;
    const std::int32_t now = clockMs();
    auto& times = state.keystrokeTimes;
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
    const std::int32_t m = charsPerMinute(n, span);

    raiseAxisTo(c.Chart2, m);
    feedChart(c.Chart2, m, QStringLiteral("Prędkość chwilowa : ") + QString::number(m));
    setGaugeProgress(c.CGauge4, m);
    setLabelText(c.Label13, cpm(m));
}
