/*
 * Tests the exercise statistics tick: elapsed time, the overall, effective and momentary speeds,
 * auto-stop after inactivity, pausing, and the one extra tick after the finish. Each test starts
 * an exercise through the fixture, sets fields of the shared `state` directly, then calls
 * `statisticsTick` and reads `state` or the displays recorded in `screen.shown`. `timer1` runs
 * only while the exercise is running, and `timer2` is the one left active once paused. The ticks
 * here work in 400 ms periods, except the first tick after a start, which counts as 1000 ms.
 */
#include "ExerciseFixture.h"

#include <QTest>

namespace {
class Statistics : public ExerciseFixture {
protected:
    // Three lines of 60 characters; the first key ends the start pause.
    void startRunning(const std::string& typed) {
        const std::string line(60, 'a');
        // Three 60-character lines give 180 characters in all, which the progress and
        // characters-left figures below are measured against.
        startExercise({line, line, line}, {});
        type(typed);
        tickerCaughtUp();
    }
    // Counts the displays recorded so far; a fresh exercise must bring this back to zero.
    std::size_t ticksShown() const { return screen.shown.size(); }
};
} // namespace

TEST_F(Statistics, ResetClearsEveryDisplayAndPauses) {
    // 32 keys, two of them wrong, and two ticks, so the reset below has keystrokes, time and
    // displays to clear.
    startRunning(std::string(30, 'a') + "bb");
    state.running.elapsedMs = 20000;
    statisticsTick();
    statisticsTick();
    ASSERT_EQ(ticksShown(), 2u);

    // Starting a new exercise over a running one must drop the keystroke history, pause, swap the
    // timers and zero the time and the recorded displays.
    startExercise({"abc de", "fgh"}, {});
    EXPECT_TRUE(state.running.keystrokeTimes.empty());
    EXPECT_TRUE(state.running.paused);
    EXPECT_FALSE(timer1.isActive());
    EXPECT_TRUE(timer2.isActive());
    EXPECT_EQ(state.running.elapsedMs, 0);
    EXPECT_EQ(ticksShown(), 0u);
    EXPECT_EQ(screen.cleared, std::optional<std::int32_t>(9));
}

TEST_F(Statistics, OverallAndEffectiveSpeedsFromTheCounts) {
    struct Case {
        int errors;
        int effective;
    };
    // The effective speed is typed keys minus twice the errors per minute, kept at or above zero:
    // 10 errors give 120 − 20 = 100, and 70 errors give 120 − 140, so 0.
    for (const Case c : {Case{0, 120}, Case{10, 100}, Case{70, 0}}) {
        SCOPED_TRACE(c.errors);
        startRunning(std::string(120 - c.errors, 'a') + std::string(c.errors, 'b'));
        // One more 400 ms period makes exactly one minute, so 120 keys give 120 cpm, 120 of 180
        // characters give 66%, and 10 errors give 10·100/120 = 8%.
        state.running.elapsedMs = 59600;
        statisticsTick();
        EXPECT_EQ(state.running.elapsedMs, 60000);
        // The momentary speed: the newest 20 keys, typed in no time, in a second.
        EXPECT_EQ(describe(lastShown()),
                  "time=1min 0sec left=60 errors=" + std::to_string(c.errors) +
                      " progress=66% errorRate=" + std::to_string(c.errors * 100 / 120) +
                      "% cpm=120/" + std::to_string(c.effective) + "/1200");
    }
}

TEST_F(Statistics, FirstTickCountsAsOneSecond) {
    startRunning("aaaaa");
    // The shown time still reads 0 sec, but the speed already uses the full second: 5 keys in 1000
    // ms give 300 cpm.
    statisticsTick();
    EXPECT_EQ(elapsedTimeText(lastShown().elapsedMs), QStringLiteral("0min 0sec"));
    EXPECT_EQ(state.running.elapsedMs, 1000);
    EXPECT_EQ(lastShown().overallCpm, 300);
    // The second tick adds one 400 ms period, giving 1400 ms and 5·60000/1400 = 214 cpm.
    statisticsTick();
    EXPECT_EQ(elapsedTimeText(lastShown().elapsedMs), QStringLiteral("0min 1sec"));
    EXPECT_EQ(state.running.elapsedMs, 1400);
    EXPECT_EQ(lastShown().overallCpm, 5 * 60000 / 1400);
}

TEST_F(Statistics, MomentarySpeedOverTheNewestKeystrokes) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> agesMs; // oldest first
        int speed;
    };
    // The speed is the count of the newest keys times 60000 over the age of the oldest, at least
    // 1000 ms, and 0 once the newest is older than 2000 ms. For example, 20 keys over 4000 ms give
    // 300, one key 300 ms old gives 60 because of the one-second floor, and two keys over 2500 ms
    // give 48. Thirty keys keep only their newest 20, whose oldest is 20000 ms old, giving 60.
    std::vector<std::int32_t> twentyOver4000, twentyStale, thirty;
    for (int i = 0; i < 20; ++i) {
        twentyOver4000.push_back(4000 - i * 3500 / 19);
        twentyStale.push_back(5000 - i * 100);
    }
    // The newest key is made one millisecond older than the 2000 ms limit that the {2500, 2000}
    // case still accepts.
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
    startExercise({"abc"}, {});
    const std::int32_t now = clockMs();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.running.keystrokeTimes.clear();
        for (std::int32_t age : c.agesMs)
            state.running.keystrokeTimes.push_back(now - age);
        EXPECT_EQ(momentaryCharsPerMinute(), c.speed);
        EXPECT_LE(state.running.keystrokeTimes.size(), 20u);
    }
}

TEST_F(Statistics, AutoStopAfterTheTicksThatMakeUpTheDelay) {
    struct Case {
        std::int32_t delayMs;
        int ticks;
    };
    // The pause comes on the tick whose idle periods reach the delay, rounded up to whole 400 ms
    // periods: 3000/400 = 7.5, so 8 ticks, and 5000 ms needs 13.
    for (const Case c :
         {Case{2000, 5}, Case{3000, 8}, Case{5000, 13}, Case{8000, 20}, Case{12000, 30}}) {
        SCOPED_TRACE(c.delayMs);
        state.options.autoStopDelayMs = c.delayMs;
        startRunning("a");
        // A nonzero time keeps the first-second rule out, so each tick, the pausing one included,
        // adds exactly 400 ms.
        state.running.elapsedMs = 10000;
        for (int i = 1; i < c.ticks; ++i)
            statisticsTick();
        EXPECT_FALSE(state.running.paused);
        EXPECT_TRUE(timer1.isActive());
        statisticsTick();
        EXPECT_TRUE(state.running.paused);
        EXPECT_FALSE(timer1.isActive());
        EXPECT_TRUE(timer2.isActive());
        EXPECT_EQ(state.running.elapsedMs, 10000 + 400 * c.ticks);
    }
}

TEST_F(Statistics, AKeyRestartsTheInactivityCount) {
    state.options.autoStopDelayMs = 2000;
    startRunning("a");
    for (int i = 0; i < 4; ++i)
        statisticsTick();
    // Four ticks, 1600 ms, stay below the 2000 ms delay; the key restarts the count, so four more
    // are still short and the fifth pauses.
    type("a");
    for (int i = 0; i < 4; ++i)
        statisticsTick();
    EXPECT_FALSE(state.running.paused);
    statisticsTick();
    EXPECT_TRUE(state.running.paused);
}

TEST_F(Statistics, WithoutAutoStopALongBreakCountsAsExerciseTime) {
    state.options.autoStopAllowed = false;
    startRunning("a");
    state.running.elapsedMs = 10000;
    for (int i = 0; i < 100; ++i)
        statisticsTick();
    EXPECT_FALSE(state.running.paused);
    EXPECT_TRUE(timer1.isActive());
    // 100 ticks of 400 ms add 40000 ms to the 10000 already counted.
    EXPECT_EQ(state.running.elapsedMs, 50000);
}

TEST_F(Statistics, NothingMovesWhilePaused) {
    // Real ticks, made quick.
    timer1.setInterval(40);
    // Short intervals let real timer ticks fire within the `qWait` calls.
    timer2.setInterval(30);
    startExercise({"abc"}, {});
    QTest::qWait(300);
    EXPECT_EQ(state.running.elapsedMs, 0);
    EXPECT_EQ(ticksShown(), 0u);

    startRunning("aaa");
    // Set after the start, so the running exercise auto-stops after about 200 ms of real ticks.
    state.options.autoStopDelayMs = 200;
    ASSERT_TRUE(QTest::qWaitFor([] { return state.running.paused; }, 5000));
    const std::int32_t elapsed = state.running.elapsedMs;
    const std::size_t ticks = ticksShown();
    int blinks = 0;
    // Counts `timer2` timeouts while paused, to show that this timer keeps firing when the
    // statistics stop.
    QObject::connect(&timer2, &QTimer::timeout, [&blinks] { ++blinks; });
    QTest::qWait(300);
    EXPECT_EQ(state.running.elapsedMs, elapsed);
    EXPECT_EQ(ticksShown(), ticks);
    // The blinking went on meanwhile.
    EXPECT_GE(blinks, 2);
}

TEST_F(Statistics, ExactlyOneMoreTickAfterTheFinish) {
    startExercise({"ab"}, {});
    type("ab");
    ASSERT_TRUE(view().finished);
    ASSERT_TRUE(timer1.isActive());
    // The tick after the finish stops `timer1` without adding time and shows 0 characters left and
    // 100%; the wait below shows no later display.
    state.running.elapsedMs = 5000;
    statisticsTick();
    EXPECT_FALSE(timer1.isActive());
    EXPECT_EQ(state.running.elapsedMs, 5000);
    ASSERT_EQ(ticksShown(), 1u);
    EXPECT_EQ(lastShown().charactersLeft, 0);
    EXPECT_EQ(lastShown().progressPercent, 100);
    QTest::qWait(900);
    EXPECT_EQ(ticksShown(), 1u);
}

TEST_F(Statistics, NoTickWorkWithoutAnExercise) {
    state.running.elapsedMs = 400;
    statisticsTick();
    EXPECT_EQ(state.running.elapsedMs, 400);
    EXPECT_EQ(ticksShown(), 0u);
    // With no exercise started, the tick leaves time, displays and the idle count untouched.
    EXPECT_EQ(state.running.idleMs, 0);
}

TEST(SpeedArithmetic, LongTextsUseWideIntermediates) {
    // 1000000 · 60000 overflows 32 bits, so the speeds need wider arithmetic: 1000000 keys in an
    // hour give 16666, and with 1000 errors (1000000 − 2000)/60 = 16633. No time, or more errors
    // than half the keys, gives 0.
    EXPECT_EQ(charsPerMinute(1000000, 3600000), 16666);
    EXPECT_EQ(effectiveCharsPerMinute(1000000, 1000, 3600000), 16633);
    EXPECT_EQ(charsPerMinute(5, 0), 0);
    EXPECT_EQ(effectiveCharsPerMinute(5, 3, 1000), 0);
}

// Keys queued faster than their 50 ms flashes hold the timer back; its late tick must count
// the time that really passed, so that the clock and the speeds stay true.
TEST_F(Statistics, LateTicksCountTheStepsThatPassed) {
    const std::string line(60, 'a');
    startExercise(std::vector<std::string>(10, line), {});
    type("a"); // the first key ends the pause
    const std::int32_t start = clockMs();
    for (int burst = 0; burst < 5; ++burst) {
        // 80 keys of 50 ms each hold the timer back for about 4 s; one late tick must count all
        // the periods, so the time stays within one 400 ms period of the real clock.
        type(std::string(80, 'a')); // 4 s of flashes with no tick between them
        statisticsTick();
        const std::int32_t real = clockMs() - start;
        EXPECT_LE(std::abs(state.running.elapsedMs - real), 400) << "burst " << burst;
    }
    // 401 keys over roughly 20 s come to about 1200 cpm.
    EXPECT_EQ(lastShown().overallCpm, charsPerMinute(401, state.running.elapsedMs));
    EXPECT_NEAR(lastShown().overallCpm, 401 * 60000 / 20050, 10);
}

TEST_F(Statistics, OnTimeTicksCountOneStepEach) {
    state.options.autoStopAllowed = false;
    startRunning("a");
    for (int i = 0; i < 10; ++i) {
        // Late and early by less than a period, as a timer jitters.
        setTestClock(clockMs() + (i % 2 ? 390 : 410));
        statisticsTick();
    }
    // The first tick counts as a second, each later one as its own period.
    EXPECT_EQ(state.running.elapsedMs, 1000 + 9 * 400);
}

TEST_F(Statistics, ALateTickAfterTheLearnerStoppedCountsUpToTheAutoStop) {
    startRunning("a");
    setTestClock(clockMs() + 600000); // the machine slept with the exercise running
    statisticsTick();
    // A huge gap adds only the auto-stop delay rounded down to whole 400 ms periods, for example
    // 2800 ms for a 3000 ms delay.
    EXPECT_EQ(state.running.elapsedMs, state.options.autoStopDelayMs / 400 * 400);
}

TEST_F(Statistics, TheLastKeyOfAFastTextCountsTheTimeSinceTheLastTick) {
    startExercise({std::string(60, 'a')}, {});
    type("a");
    tickerCaughtUp();
    statisticsTick();
    // 2950 ms of flashes, the timer held back.
    const std::optional<FinishedExercise> finished = type(std::string(59, 'a'));
    ASSERT_TRUE(view().finished);
    // The first tick's second, then the six whole periods that passed after it.
    EXPECT_EQ(state.running.elapsedMs, 1000 + 6 * 400);
    // The results text states the speed over the same 3400 ms that the clock counted.
    ASSERT_TRUE(finished);
    EXPECT_TRUE(finished->resultsText.contains(
        QStringLiteral("Prędkość: %1 znaków").arg(charsPerMinute(60, 1000 + 6 * 400))));
}
