// The statistics of the exercise, shown on the main window's labels, gauges and charts.
#include "MainWindowFixture.h"
#include "exercise/ExerciseScreen.h"
#include "platform/Chart.h"
#include "platform/Gauge.h"

#include <QLabel>

namespace {
class StatisticsOnTheWindow : public MainWindowFixture {
protected:
    // The newest plotted point; the chart must already hold at least one.
    static double lastValue(const Chart* chart) { return chart->valueAt(chart->pointCount() - 1); }

    // Only the three speeds vary. Elapsed 60000 ms should read "1min 0sec", with 60 characters
    // left, 10 errors, 66% progress and 8% errors.
    static StatisticsSnapshot snapshot(std::int32_t overall, std::int32_t effective,
                                       std::int32_t momentary) {
        StatisticsSnapshot s;
        s.elapsedMs = 60000;
        s.charactersLeft = 60;
        s.errors = 10;
        s.progressPercent = 66;
        s.errorPercent = 8;
        s.overallCpm = overall;
        s.effectiveCpm = effective;
        s.momentaryCpm = momentary;
        return s;
    }
};
} // namespace

TEST_F(StatisticsOnTheWindow, ATickShowsEveryFigure) {
    MainWindow& f = createForm();
    state.hooks.screen->showStatistics(snapshot(120, 100, 90));
    EXPECT_EQ(f.timeValue->text(), QStringLiteral("1min 0sec"));
    EXPECT_EQ(f.charactersLeftValue->text(), QStringLiteral("60 znaków"));
    EXPECT_EQ(f.errorsLabel->text(), QStringLiteral("Błędy: 10"));
    EXPECT_EQ(f.lessonProgressGauge->progress(), 66);
    EXPECT_EQ(f.errorRateGauge->progress(), 8);

    // Each speed drives a chart, a gauge and a value label. The table pairs them with the figure
    // and the chart's first title line.
    const struct {
        Chart* chart;
        Gauge* gauge;
        QLabel* label;
        int value;
        const char* title;
    } speeds[] = {
        {f.overallSpeedChart, f.overallSpeedGauge, f.overallSpeedValue, 120,
         "Prędkość średnia (ogólnie): 120"},
        {f.effectiveSpeedChart, f.effectiveSpeedGauge, f.effectiveSpeedValue, 100,
         "Prędkość średnia (faktycznie): 100"},
        {f.currentSpeedChart, f.currentSpeedGauge, f.currentSpeedValue, 90,
         "Prędkość chwilowa : 90"},
    };
    for (const auto& s : speeds) {
        SCOPED_TRACE(s.title);
        EXPECT_EQ(lastValue(s.chart), s.value);
        EXPECT_EQ(s.chart->titleLine(0), QString::fromUtf8(s.title));
        EXPECT_EQ(s.gauge->progress(), s.value);
        // A tick labels with "%1 (CPM)", with a space, unlike the cleared "0(CPM)".
        EXPECT_EQ(s.label->text(), QStringLiteral("%1 (CPM)").arg(s.value));
    }

    // Nothing to divide by: the two gauges keep what they show.
    StatisticsSnapshot empty = snapshot(0, 0, 0);
    // Resetting the optionals means there is no percentage to show.
    empty.progressPercent.reset();
    empty.errorPercent.reset();
    state.hooks.screen->showStatistics(empty);
    EXPECT_EQ(f.lessonProgressGauge->progress(), 66);
    EXPECT_EQ(f.errorRateGauge->progress(), 8);
}

TEST_F(StatisticsOnTheWindow, ClearingResetsEveryDisplay) {
    MainWindow& f = createForm();
    state.hooks.screen->showStatistics(snapshot(120, 100, 90));
    // Clearing with 9 characters left shows "9". Every chart loses its points, its axis returns to
    // 400, and every gauge goes to 0.
    state.hooks.screen->showClearedStatistics(9);
    EXPECT_EQ(f.errorsLabel->text(), QStringLiteral("Błędy"));
    EXPECT_EQ(f.charactersLeftValue->text(), QStringLiteral("9"));
    EXPECT_EQ(f.timeValue->text(), QStringLiteral("0min 0sec"));
    const struct {
        Chart* chart;
        const char* title;
    } charts[] = {{f.overallSpeedChart, "Prędkość średnia (ogólnie-CPM): "},
                  {f.currentSpeedChart, "Prędkość chwilowa (CPM): "},
                  {f.effectiveSpeedChart, "Prędkość średnia (faktycznie-CPM): "}};
    for (const auto& c : charts) {
        EXPECT_EQ(c.chart->pointCount(), 0);
        EXPECT_EQ(c.chart->titleLine(0), QString::fromUtf8(c.title));
        EXPECT_EQ(c.chart->leftAxisMaximum(), 400);
    }
    for (QLabel* l : {f.overallSpeedValue, f.effectiveSpeedValue, f.currentSpeedValue})
        EXPECT_EQ(l->text(), QStringLiteral("0(CPM)"));
    for (Gauge* g : {f.lessonProgressGauge, f.overallSpeedGauge, f.effectiveSpeedGauge,
                     f.currentSpeedGauge, f.errorRateGauge})
        EXPECT_EQ(g->progress(), 0);

    // With no count given, the characters-left label shows "0".
    state.hooks.screen->showClearedStatistics(std::nullopt);
    EXPECT_EQ(f.charactersLeftValue->text(), QStringLiteral("0"));
}

TEST_F(StatisticsOnTheWindow, AxisMaximumIsRaisedAndNeverLowered) {
    MainWindow& f = createForm();
    // Clearing first puts every axis at 400.
    state.hooks.screen->showClearedStatistics(0);
    // 450 is above 400, so the overall and momentary axes grow to 450. The effective axis follows
    // the overall one to 450.
    state.hooks.screen->showStatistics(snapshot(450, 150, 450));
    EXPECT_EQ(f.overallSpeedChart->leftAxisMaximum(), 450);
    EXPECT_EQ(f.currentSpeedChart->leftAxisMaximum(), 450);
    // The effective chart follows the scale of the overall one.
    EXPECT_EQ(f.effectiveSpeedChart->leftAxisMaximum(), 450);
    // At 450 on a raised axis, the momentary gauge shows 100 percent.
    EXPECT_EQ(f.currentSpeedGauge->percentDone(), 100);

    // Lower speeds are still plotted, but every axis stays at 450.
    state.hooks.screen->showStatistics(snapshot(45, 15, 60));
    EXPECT_EQ(lastValue(f.overallSpeedChart), 45);
    EXPECT_EQ(lastValue(f.currentSpeedChart), 60);
    for (Chart* c : {f.overallSpeedChart, f.currentSpeedChart, f.effectiveSpeedChart})
        EXPECT_EQ(c->leftAxisMaximum(), 450);
}

// Each chart's scale grows with its own figure: the overall and momentary charts with theirs,
// the effective chart with the overall speed (its own figure is never the larger).
TEST_F(StatisticsOnTheWindow, EachAxisGrowsWithTheFigureItFollows) {
    MainWindow& f = createForm();
    state.hooks.screen->showClearedStatistics(0);
    // Tick 1 leaves all axes at 400. Tick 2's overall 500 raises overall and effective to 500.
    // Tick 3's momentary 650 raises only the current axis. Tick 4's overall 520 raises overall and
    // effective to 520, while current stays at 650.
    const struct {
        std::int32_t overall, effective, momentary;
        double overallMax, effectiveMax, currentMax;
    } ticks[] = {
        {120, 80, 300, 400, 400, 400},
        {500, 100, 300, 500, 500, 400},
        {200, 150, 650, 500, 500, 650},
        {520, 510, 10, 520, 520, 650},
    };
    for (const auto& t : ticks) {
        SCOPED_TRACE(t.overall);
        state.hooks.screen->showStatistics(snapshot(t.overall, t.effective, t.momentary));
        EXPECT_EQ(f.overallSpeedChart->leftAxisMaximum(), t.overallMax);
        EXPECT_EQ(f.effectiveSpeedChart->leftAxisMaximum(), t.effectiveMax);
        EXPECT_EQ(f.currentSpeedChart->leftAxisMaximum(), t.currentMax);
    }
}
