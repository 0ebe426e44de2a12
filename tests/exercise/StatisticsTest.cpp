#include "ExerciseFixture.h"

#include <QTest>

namespace {
class Statistics : public ExerciseFixture {
protected:
    // Three lines of 60 characters; the first key ends the start pause.
    void startRunning(const std::string& typed) {
        const std::string line(60, 'a');
        startExercise({line, line, line});
        type(typed);
    }
    static double lastValue(const Chart* chart) { return chart->valueAt(chart->pointCount() - 1); }
};
} // namespace

TEST_F(Statistics, ResetClearsEveryDisplayAndPauses) {
    startRunning(std::string(30, 'a') + "bb");
    state.elapsedMs = 20000;
    timer1Tick();
    timer1Tick();
    ASSERT_EQ(chart1->pointCount(), 2);

    startExercise({"abc de", "fgh"});
    EXPECT_TRUE(state.keystrokeTimes.empty());
    EXPECT_TRUE(state.paused);
    EXPECT_FALSE(timer1.isActive());
    EXPECT_TRUE(timer2.isActive());
    EXPECT_EQ(state.elapsedMs, 0);
    EXPECT_EQ(gauges[0]->progress(), 0);
    EXPECT_EQ(label14->text(), QStringLiteral("Błędy"));
    EXPECT_EQ(label4->text(), QStringLiteral("9"));
    EXPECT_EQ(label6->text(), QStringLiteral("0min 0sec"));
    const struct {
        Chart* chart;
        const char* title;
    } charts[] = {{chart1, "Prędkość średnia (ogólnie-CPM): "},
                  {chart2, "Prędkość chwilowa (CPM): "},
                  {chart3, "Prędkość średnia (faktycznie-CPM): "}};
    for (const auto& c : charts) {
        EXPECT_EQ(c.chart->pointCount(), 0);
        EXPECT_EQ(c.chart->titleLine(0), QString::fromUtf8(c.title));
        EXPECT_EQ(c.chart->leftAxisMaximum(), 400);
    }
    for (QLabel* l : {label10, label11, label13})
        EXPECT_EQ(l->text(), QStringLiteral("0(CPM)"));
    for (Gauge* g : gauges)
        EXPECT_EQ(g->progress(), 0);
}

TEST_F(Statistics, OverallAndEffectiveSpeedsFromTheCounts) {
    struct Case {
        int errors;
        int effective;
    };
    for (const Case c : {Case{0, 120}, Case{10, 100}, Case{70, 0}}) {
        SCOPED_TRACE(c.errors);
        startRunning(std::string(120 - c.errors, 'a') + std::string(c.errors, 'b'));
        state.elapsedMs = 59600;
        timer1Tick();
        EXPECT_EQ(state.elapsedMs, 60000);
        EXPECT_EQ(label6->text(), QStringLiteral("1min 0sec"));
        EXPECT_EQ(label4->text(), QStringLiteral("60 znaków"));
        EXPECT_EQ(label14->text(), QStringLiteral("Błędy: %1").arg(c.errors));
        EXPECT_EQ(gauges[0]->progress(), 66);
        EXPECT_EQ(gauges[4]->progress(), c.errors * 100 / 120);

        EXPECT_EQ(lastValue(chart1), 120);
        EXPECT_EQ(chart1->titleLine(0), QStringLiteral("Prędkość średnia (ogólnie): 120"));
        EXPECT_EQ(gauges[1]->progress(), 120);
        EXPECT_EQ(label10->text(), QStringLiteral("120 (CPM)"));

        EXPECT_EQ(lastValue(chart3), c.effective);
        EXPECT_EQ(chart3->titleLine(0),
                  QStringLiteral("Prędkość średnia (faktycznie): %1").arg(c.effective));
        EXPECT_EQ(gauges[2]->progress(), c.effective);
        EXPECT_EQ(label11->text(), QStringLiteral("%1 (CPM)").arg(c.effective));
    }
}

TEST_F(Statistics, FirstTickCountsAsOneSecond) {
    startRunning("aaaaa");
    timer1Tick();
    EXPECT_EQ(label6->text(), QStringLiteral("0min 0sec"));
    EXPECT_EQ(state.elapsedMs, 1000);
    EXPECT_EQ(lastValue(chart1), 300);
    timer1Tick();
    EXPECT_EQ(label6->text(), QStringLiteral("0min 1sec"));
    EXPECT_EQ(state.elapsedMs, 1400);
    EXPECT_EQ(lastValue(chart1), 5 * 60000 / 1400);
}

TEST_F(Statistics, MomentarySpeedOverTheNewestKeystrokes) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> agesMs; // oldest first
        int speed;
    };
    std::vector<std::int32_t> twentyOver4000, twentyStale, thirty;
    for (int i = 0; i < 20; ++i) {
        twentyOver4000.push_back(4000 - i * 3500 / 19);
        twentyStale.push_back(5000 - i * 100);
    }
    twentyStale.back() = 2001;
    for (int i = 0; i < 30; ++i)
        thirty.push_back(30000 - i * 1000);
    const Case cases[] = {
        {"20 keys over 4000 ms", twentyOver4000, 300},
        {"one key 300 ms ago", {300}, 60},
        {"newest key 2001 ms ago", twentyStale, 0},
        {"newest key 2000 ms ago", {2500, 2000}, 48},
        {"no key", {}, 0},
        {"only the newest 20 count", thirty, 60},
    };
    startExercise({"abc"});
    const std::int32_t now = clockMs();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.keystrokeTimes.clear();
        for (std::int32_t age : c.agesMs)
            state.keystrokeTimes.push_back(now - age);
        updateMomentarySpeed();
        EXPECT_EQ(lastValue(chart2), c.speed);
        EXPECT_EQ(chart2->titleLine(0), QStringLiteral("Prędkość chwilowa : %1").arg(c.speed));
        EXPECT_EQ(gauges[3]->progress(), c.speed);
        EXPECT_EQ(label13->text(), QStringLiteral("%1 (CPM)").arg(c.speed));
        EXPECT_LE(state.keystrokeTimes.size(), 20u);
    }
    EXPECT_EQ(chart2->leftAxisMaximum(), 400);
}

TEST_F(Statistics, AxisMaximumIsRaisedAndNeverLowered) {
    startExercise({"abc"});
    const std::int32_t now = clockMs();
    for (int i = 0; i < 15; ++i)
        state.keystrokeTimes.push_back(now - 2000 + i * 100); // 15 keys in 2000 ms
    updateMomentarySpeed();
    EXPECT_EQ(lastValue(chart2), 450);
    EXPECT_EQ(chart2->leftAxisMaximum(), 450);
    EXPECT_EQ(gauges[3]->percentDone(), 100);

    state.keystrokeTimes = {now - 300};
    updateMomentarySpeed();
    EXPECT_EQ(lastValue(chart2), 60);
    EXPECT_EQ(chart2->leftAxisMaximum(), 450);

    // The effective chart follows the scale of the overall one.
    startRunning(std::string(60, 'a') + std::string(30, 'b'));
    state.elapsedMs = 11600; // 90 characters in 12 s: 450
    timer1Tick();
    EXPECT_EQ(lastValue(chart1), 450);
    EXPECT_EQ(chart1->leftAxisMaximum(), 450);
    EXPECT_EQ(lastValue(chart3), 150);
    EXPECT_EQ(chart3->leftAxisMaximum(), 450);
    state.elapsedMs = 119600;
    timer1Tick();
    EXPECT_EQ(lastValue(chart1), 45);
    EXPECT_EQ(chart1->leftAxisMaximum(), 450);
    EXPECT_EQ(chart3->leftAxisMaximum(), 450);
}

TEST_F(Statistics, AutoStopAfterTheTicksThatMakeUpTheDelay) {
    struct Case {
        std::int32_t delayMs;
        int ticks;
    };
    for (const Case c :
         {Case{2000, 5}, Case{3000, 8}, Case{5000, 13}, Case{8000, 20}, Case{12000, 30}}) {
        SCOPED_TRACE(c.delayMs);
        state.autoStopDelayMs = c.delayMs;
        startRunning("a");
        state.elapsedMs = 10000;
        for (int i = 1; i < c.ticks; ++i)
            timer1Tick();
        EXPECT_FALSE(state.paused);
        EXPECT_TRUE(timer1.isActive());
        timer1Tick();
        EXPECT_TRUE(state.paused);
        EXPECT_FALSE(timer1.isActive());
        EXPECT_TRUE(timer2.isActive());
        EXPECT_EQ(state.elapsedMs, 10000 + 400 * c.ticks);
    }
}

TEST_F(Statistics, AKeyRestartsTheInactivityCount) {
    state.autoStopDelayMs = 2000;
    startRunning("a");
    for (int i = 0; i < 4; ++i)
        timer1Tick();
    type("a");
    for (int i = 0; i < 4; ++i)
        timer1Tick();
    EXPECT_FALSE(state.paused);
    timer1Tick();
    EXPECT_TRUE(state.paused);
}

TEST_F(Statistics, WithoutAutoStopALongBreakCountsAsExerciseTime) {
    allowAutoStop.setChecked(false);
    startRunning("a");
    state.elapsedMs = 10000;
    for (int i = 0; i < 100; ++i)
        timer1Tick();
    EXPECT_FALSE(state.paused);
    EXPECT_TRUE(timer1.isActive());
    EXPECT_EQ(state.elapsedMs, 50000);
}

TEST_F(Statistics, NothingMovesWhilePaused) {
    // Real ticks, made quick.
    timer1.setInterval(40);
    timer2.setInterval(30);
    startExercise({"abc"});
    QTest::qWait(300);
    EXPECT_EQ(state.elapsedMs, 0);
    EXPECT_EQ(chart1->pointCount(), 0);
    EXPECT_EQ(label6->text(), QStringLiteral("0min 0sec"));

    startRunning("aaa");
    state.autoStopDelayMs = 200;
    ASSERT_TRUE(QTest::qWaitFor([] { return state.paused; }, 5000));
    const std::int32_t elapsed = state.elapsedMs;
    const int points = chart1->pointCount();
    const QString time = label6->text();
    int blinks = 0;
    QObject::connect(&timer2, &QTimer::timeout, [&blinks] { ++blinks; });
    QTest::qWait(300);
    EXPECT_EQ(state.elapsedMs, elapsed);
    EXPECT_EQ(chart1->pointCount(), points);
    EXPECT_EQ(chart2->pointCount(), points);
    EXPECT_EQ(label6->text(), time);
    // The blinking went on meanwhile.
    EXPECT_GE(blinks, 2);
}

TEST_F(Statistics, ExactlyOneMoreTickAfterTheFinish) {
    startExercise({"ab"});
    type("ab");
    ASSERT_TRUE(view().finished);
    ASSERT_TRUE(timer1.isActive());
    state.elapsedMs = 5000;
    timer1Tick();
    EXPECT_FALSE(timer1.isActive());
    EXPECT_EQ(state.elapsedMs, 5000);
    EXPECT_EQ(chart1->pointCount(), 1);
    EXPECT_EQ(chart2->pointCount(), 1);
    EXPECT_EQ(chart3->pointCount(), 1);
    EXPECT_EQ(label4->text(), QStringLiteral("0 znaków"));
    EXPECT_EQ(gauges[0]->progress(), 100);
    QTest::qWait(900);
    EXPECT_EQ(chart1->pointCount(), 1);
}

TEST_F(Statistics, NoTickWorkWithoutAnExercise) {
    state.elapsedMs = 400;
    timer1Tick();
    EXPECT_EQ(state.elapsedMs, 400);
    EXPECT_EQ(chart1->pointCount(), 0);
    EXPECT_EQ(state.idleMs, 0);
}

TEST(SpeedArithmetic, LongTextsUseWideIntermediates) {
    EXPECT_EQ(charsPerMinute(1000000, 3600000), 16666);
    EXPECT_EQ(effectiveCharsPerMinute(1000000, 1000, 3600000), 16633);
    EXPECT_EQ(charsPerMinute(5, 0), 0);
    EXPECT_EQ(effectiveCharsPerMinute(5, 3, 1000), 0);
}
