// The statistics of the exercise, shown on the main window's labels, gauges and charts.
#include "MainWindowFixture.h"
#include "exercise/ExerciseScreen.h"
#include "platform/Chart.h"
#include "platform/Gauge.h"

#include <QLabel>

namespace {
class StatisticsOnTheWindow : public MainWindowFixture {
protected:
    static double lastValue(const Chart* chart) { return chart->valueAt(chart->pointCount() - 1); }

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
    TForm1& f = createForm();
    state.screen->showStatistics(snapshot(120, 100, 90));
    EXPECT_EQ(f.Label6->text(), QStringLiteral("1min 0sec"));
    EXPECT_EQ(f.Label4->text(), QStringLiteral("60 znaków"));
    EXPECT_EQ(f.Label14->text(), QStringLiteral("Błędy: 10"));
    EXPECT_EQ(f.CGauge1->progress(), 66);
    EXPECT_EQ(f.CGauge5->progress(), 8);

    const struct {
        Chart* chart;
        Gauge* gauge;
        QLabel* label;
        int value;
        const char* title;
    } speeds[] = {
        {f.Chart1, f.CGauge2, f.Label10, 120, "Prędkość średnia (ogólnie): 120"},
        {f.Chart3, f.CGauge3, f.Label11, 100, "Prędkość średnia (faktycznie): 100"},
        {f.Chart2, f.CGauge4, f.Label13, 90, "Prędkość chwilowa : 90"},
    };
    for (const auto& s : speeds) {
        SCOPED_TRACE(s.title);
        EXPECT_EQ(lastValue(s.chart), s.value);
        EXPECT_EQ(s.chart->titleLine(0), QString::fromUtf8(s.title));
        EXPECT_EQ(s.gauge->progress(), s.value);
        EXPECT_EQ(s.label->text(), QStringLiteral("%1 (CPM)").arg(s.value));
    }

    // Nothing to divide by: the two gauges keep what they show.
    StatisticsSnapshot empty = snapshot(0, 0, 0);
    empty.progressPercent.reset();
    empty.errorPercent.reset();
    state.screen->showStatistics(empty);
    EXPECT_EQ(f.CGauge1->progress(), 66);
    EXPECT_EQ(f.CGauge5->progress(), 8);
}

TEST_F(StatisticsOnTheWindow, ClearingResetsEveryDisplay) {
    TForm1& f = createForm();
    state.screen->showStatistics(snapshot(120, 100, 90));
    state.screen->showClearedStatistics(9);
    EXPECT_EQ(f.Label14->text(), QStringLiteral("Błędy"));
    EXPECT_EQ(f.Label4->text(), QStringLiteral("9"));
    EXPECT_EQ(f.Label6->text(), QStringLiteral("0min 0sec"));
    const struct {
        Chart* chart;
        const char* title;
    } charts[] = {{f.Chart1, "Prędkość średnia (ogólnie-CPM): "},
                  {f.Chart2, "Prędkość chwilowa (CPM): "},
                  {f.Chart3, "Prędkość średnia (faktycznie-CPM): "}};
    for (const auto& c : charts) {
        EXPECT_EQ(c.chart->pointCount(), 0);
        EXPECT_EQ(c.chart->titleLine(0), QString::fromUtf8(c.title));
        EXPECT_EQ(c.chart->leftAxisMaximum(), 400);
    }
    for (QLabel* l : {f.Label10, f.Label11, f.Label13})
        EXPECT_EQ(l->text(), QStringLiteral("0(CPM)"));
    for (Gauge* g : {f.CGauge1, f.CGauge2, f.CGauge3, f.CGauge4, f.CGauge5})
        EXPECT_EQ(g->progress(), 0);

    state.screen->showClearedStatistics(std::nullopt);
    EXPECT_EQ(f.Label4->text(), QStringLiteral("0"));
}

TEST_F(StatisticsOnTheWindow, AxisMaximumIsRaisedAndNeverLowered) {
    TForm1& f = createForm();
    state.screen->showClearedStatistics(0);
    state.screen->showStatistics(snapshot(450, 150, 450));
    EXPECT_EQ(f.Chart1->leftAxisMaximum(), 450);
    EXPECT_EQ(f.Chart2->leftAxisMaximum(), 450);
    // The effective chart follows the scale of the overall one.
    EXPECT_EQ(f.Chart3->leftAxisMaximum(), 450);
    EXPECT_EQ(f.CGauge4->percentDone(), 100);

    state.screen->showStatistics(snapshot(45, 15, 60));
    EXPECT_EQ(lastValue(f.Chart1), 45);
    EXPECT_EQ(lastValue(f.Chart2), 60);
    for (Chart* c : {f.Chart1, f.Chart2, f.Chart3})
        EXPECT_EQ(c->leftAxisMaximum(), 450);
}
