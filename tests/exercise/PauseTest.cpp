// The pause as the exercise keeps it: the blink, resuming, the auto-stop option and the panel's
// text. How the status bar shows them is tested with the main window (PauseOnStatusBarTest).
#include "ExerciseFixture.h"

namespace {
class Pause : public ExerciseFixture {};
} // namespace

TEST_F(Pause, StopShowsEveryOtherTick) {
    startExercise({"abc"}, {});
    ASSERT_TRUE(state.running.stopShown);
    bool expectStop = false;
    for (int tick = 0; tick < 4; ++tick) {
        SCOPED_TRACE(tick);
        EXPECT_EQ(blinkTick().stopShown, expectStop);
        EXPECT_EQ(state.running.stopShown, expectStop);
        expectStop = !expectStop;
    }
}

// Each way of resuming wipes as far as the text it knows may be on the status bar.
TEST_F(Pause, ResumingFromAKeyWipesTheStatusBarOnce) {
    startExercise({"abc"}, {});
    blinkTick();
    blinkTick();
    type("a");
    EXPECT_FALSE(state.running.paused);
    EXPECT_TRUE(timer1.isActive());
    EXPECT_FALSE(timer2.isActive());
    EXPECT_EQ(screen.wipes, std::vector<std::string>{resumeByKeyBlank});
    // Keys while running wipe nothing more.
    type("b");
    EXPECT_EQ(screen.wipes.size(), 1u);
}

TEST_F(Pause, UncheckingAutoStopWhilePausedResumes) {
    startExercise({"abc"}, {});
    blinkTick();
    blinkTick();
    state.running.idleMs = 2400;
    EXPECT_FALSE(toggleAutoStop(true));
    EXPECT_FALSE(state.options.autoStopAllowed);
    EXPECT_FALSE(state.running.paused);
    EXPECT_EQ(state.running.idleMs, 0);
    EXPECT_TRUE(timer1.isActive());
    EXPECT_FALSE(timer2.isActive());
    EXPECT_EQ(screen.wipes, std::vector<std::string>{resumeByOptionBlank});

    // The clock runs although no key has been pressed.
    statisticsTick();
    EXPECT_EQ(state.running.elapsedMs, 1000);

    EXPECT_TRUE(toggleAutoStop(false));
    EXPECT_TRUE(state.options.autoStopAllowed);
    EXPECT_FALSE(state.running.paused);
    EXPECT_TRUE(timer1.isActive());
    EXPECT_EQ(screen.wipes.size(), 1u);
}

TEST_F(Pause, UncheckingWhileRunningOnlyClearsTheMark) {
    startExercise({"abc"}, {});
    type("a");
    const std::size_t wipes = screen.wipes.size();
    state.running.idleMs = 800;
    EXPECT_FALSE(toggleAutoStop(true));
    EXPECT_EQ(state.running.idleMs, 800);
    EXPECT_TRUE(timer1.isActive());
    EXPECT_EQ(screen.wipes.size(), wipes);

    // Exercises still start paused with the option off.
    startExercise({"abc"}, {});
    EXPECT_TRUE(state.running.paused);
}

TEST_F(Pause, StatusPanelShowsTheEnglishHintOnlyWhilePaused) {
    state.running.paused = true;
    EXPECT_EQ(statusPanelText(), "-    use any key to continue");
    state.running.paused = false;
    // Spaces over the start of the hint.
    EXPECT_EQ(statusPanelText(), std::string(28, ' '));
}
