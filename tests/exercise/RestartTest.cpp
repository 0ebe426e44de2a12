/*
 * Tests repeatLesson, which rebuilds the last exercise from its kept model lines: in the middle,
 * after the results, twice in a row, with the exercise's kind kept for the recorded outcome,
 * before any exercise, and after a start that failed because the pane was too small.
 * expectFreshStart holds the state each successful restart must match: text back to its first
 * line, statistics cleared, paused with timer2 running, and the model kept for the next restart.
 */
#include "ExerciseFixture.h"

#include "exercise/Restart.h"

namespace {
class Restart : public ExerciseFixture {
protected:
    // The state every successful restart leads to.
    void expectFreshStart(const std::vector<std::string>& model) {
        // Only the first typed row exists at first: {"abc", "def"} becomes {"abc", "", "def"}.
        std::vector<std::string> lines{model[0], ""};
        lines.insert(lines.end(), model.begin() + 1, model.end());
        EXPECT_EQ(view().lines, lines);
        EXPECT_EQ(view().current, 1);
        EXPECT_FALSE(view().finished);
        EXPECT_TRUE(state.running.keyboard->lit);
        EXPECT_EQ(state.running.keyboard->litChar, model[0].substr(0, 1));
        EXPECT_EQ(keyLook(model[0].substr(0, 1)), KeyLook::Green);
        EXPECT_EQ(state.running.elapsedMs, 0);
        EXPECT_TRUE(state.running.paused);
        EXPECT_FALSE(timer1.isActive());
        EXPECT_TRUE(timer2.isActive());
        EXPECT_TRUE(state.running.keystrokeTimes.empty());
        EXPECT_TRUE(screen.shown.empty());
        EXPECT_TRUE(screen.cleared.has_value());
        // The kept model lines are what a later restart rebuilds from, so they must match the
        // model exactly.
        ASSERT_TRUE(state.running.restartLines);
        EXPECT_EQ(*state.running.restartLines, model);
    }
};
} // namespace

TEST_F(Restart, InTheMiddleTheTypedTextIsGone) {
    const std::vector<std::string> model{"abc", "def"};
    startExercise(model, {});
    type("abcd");
    statisticsTick();
    ASSERT_EQ(state.running.keyboard->litChar, "e");
    repeatLesson();
    expectFreshStart(model);
    // 'e' was lit before the restart, so it must be switched off, not left lit beside the new 'a'.
    EXPECT_EQ(keyLook("e"), KeyLook::Unlit);
}

TEST_F(Restart, AfterTheResultsAndTwiceInARowGivesTheSameText) {
    const std::vector<std::string> model{"ab", "c"};
    startExercise(model, {});
    ASSERT_TRUE(type("abc"));
    ASSERT_TRUE(view().finished);
    repeatLesson();
    expectFreshStart(model);
    type("a");
    repeatLesson();
    expectFreshStart(model);
    EXPECT_TRUE(type("abc"));
}

// The history names a repeated exercise as the one it repeats.
TEST_F(Restart, KeepsTheKindOfTheExercise) {
    const ExerciseKind kind{QStringLiteral("Lekcja 1: dferjkui"), QStringLiteral("angielski")};
    std::vector<ExerciseKind> recorded;
    // The hook collects each finished exercise's kind, so the first run and the repeat can be
    // compared.
    state.hooks.recordOutcome = [&](const ExerciseOutcome& outcome) -> std::optional<QString> {
        recorded.push_back(outcome.kind);
        return std::nullopt;
    };
    startExercise({"ab"}, kind);
    type("ab");
    repeatLesson();
    EXPECT_EQ(state.running.kind, kind);
    type("ab");
    EXPECT_EQ(recorded, (std::vector<ExerciseKind>{kind, kind}));
}

// No exercise has run, so the keys are lit by hand. The restart only unlights them and neither
// pauses nor shows a box.
TEST_F(Restart, BeforeAnyExerciseOnlySwitchesOffTheLitKeys) {
    lightKeys(*state.running.keyboard, keyPane->canvas(), "a", LightMode::Next);
    state.running.keyboard->litChar = std::string(1, 'a');
    state.running.keyboard->lit = true;
    repeatLesson();
    EXPECT_FALSE(state.running.currentView);
    EXPECT_FALSE(state.running.keyboard->lit);
    EXPECT_EQ(keyLook("a"), KeyLook::Unlit);
    EXPECT_FALSE(state.running.paused);
    EXPECT_FALSE(timer2.isActive());
    EXPECT_TRUE(shownBoxes().empty());
}

TEST_F(Restart, AfterAStartThatFailedOnThePaneSizeRetriesThatExercise) {
    startExercise({"old"}, {});
    // 30 pixels is too short for the text, so starting "new" fails with a message.
    textPane->resize(560, 30);
    guard([] { startExercise({"new"}, {}); });
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_EQ(shownBoxes()[0].text, QStringLiteral("Obszar drukowania jest zbyt mały."));
    // The command discarded the old exercise before starting.
    state.running.currentView.reset();

    // While the pane is still too small, the restart fails the same way and leaves no view.
    guard(repeatLesson);
    EXPECT_EQ(shownBoxes().size(), 2u);
    EXPECT_FALSE(state.running.currentView);

    textPane->resize(560, 160);
    // Once the pane is big enough, the restart starts "new", the exercise that failed, not "old".
    repeatLesson();
    expectFreshStart({"new"});
}
