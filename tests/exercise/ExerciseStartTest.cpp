#include "ExerciseFixture.h"

#include "platform/AppError.h"

namespace {
class ExerciseStart : public ExerciseFixture {};
} // namespace

TEST_F(ExerciseStart, StartsPausedWithTheFirstKeyLit) {
    const std::vector<std::string> model{"Xyz ab", "cd"};
    startExercise(model, {});
    ASSERT_TRUE(state.running.currentView);
    EXPECT_EQ(view().lines, (std::vector<std::string>{"Xyz ab", "", "cd"}));
    EXPECT_EQ(view().keyboard, state.running.keyboard.get());
    EXPECT_TRUE(state.running.paused);
    EXPECT_TRUE(timer2.isActive());
    EXPECT_FALSE(timer1.isActive());
    EXPECT_EQ(state.running.elapsedMs, 0);
    EXPECT_TRUE(state.running.keyboard->lit);
    EXPECT_EQ(state.running.keyboard->litChar, "X");
    EXPECT_EQ(keyLook("x"), KeyLook::Green);
    EXPECT_EQ(keyLook("rShift"), KeyLook::Green);
    EXPECT_EQ(keyLook("y"), KeyLook::Unlit);
    EXPECT_EQ(screen.cleared, std::optional<std::int32_t>(8));
    ASSERT_TRUE(state.running.restartLines);
    EXPECT_EQ(*state.running.restartLines, model);
    // The first model line is on the pane, with the cursor under its first character.
    EXPECT_GT(inkInCell(0, 0).dark, 0);
    EXPECT_GT(inkInCell(0, 1).dark, 0);
}

TEST_F(ExerciseStart, ANewExerciseReplacesTheRunningOne) {
    startExercise({"abc", "def"}, {});
    type("abcd");
    state.running.elapsedMs = 3000;
    statisticsTick();
    // What every exercise command does first.
    switchOffLitKeys();
    state.running.currentView.reset();
    startExercise({"ghi"}, {});
    EXPECT_EQ(view().lines, (std::vector<std::string>{"ghi", ""}));
    EXPECT_EQ(state.running.keyboard->litChar, "g");
    EXPECT_EQ(keyLook("e"), KeyLook::Unlit);
    EXPECT_EQ(*state.running.restartLines, std::vector<std::string>{"ghi"});
    EXPECT_EQ(state.running.elapsedMs, 0);
    EXPECT_TRUE(screen.shown.empty());
    EXPECT_TRUE(state.running.paused);
}

TEST_F(ExerciseStart, OneCharacterExerciseEndsWithThatCharacter) {
    startExercise({"q"}, {});
    type("q");
    EXPECT_TRUE(view().finished);
    EXPECT_EQ(shownBoxes().size(), 1u);
}

TEST_F(ExerciseStart, BuildsTheKeyboardWhenThereIsNone) {
    state.running.keyboard.reset();
    startExercise({"abc"}, {});
    ASSERT_TRUE(state.running.keyboard);
    EXPECT_EQ(keyLook("a"), KeyLook::Green);
}

TEST_F(ExerciseStart, AKeyboardThatCannotBeBuiltEndsTheStart) {
    startExercise({"old"}, {});
    state.running.currentView.reset();
    state.running.keyboard.reset();
    state.files.keyboardPath = testData("exercise/no such layout");
    guard([] { startExercise({"abc"}, {}); });
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_TRUE(shownBoxes()[0].text.startsWith(QStringLiteral("Nie można otworzyć pliku: ")));
    EXPECT_FALSE(state.running.keyboard);
    EXPECT_FALSE(state.running.currentView);
    EXPECT_EQ(*state.running.restartLines, std::vector<std::string>{"old"});
}

TEST_F(ExerciseStart, AnExerciseWithoutTextIsRefused) {
    const std::vector<std::vector<std::string>> empties{{}, {""}, {"", "abc"}};
    for (const auto& lines : empties) {
        SCOPED_TRACE(lines.size());
        clearShownBoxes();
        startExercise({"old"}, {});
        guard([&] { startExercise(lines, {}); });
        ASSERT_EQ(shownBoxes().size(), 1u);
        EXPECT_EQ(shownBoxes()[0].text, QStringLiteral("Ćwiczenie nie zawiera tekstu."));
        EXPECT_TRUE(shownBoxes()[0].exception);
        EXPECT_FALSE(state.running.currentView);
        ASSERT_TRUE(state.running.restartLines);
        EXPECT_EQ(*state.running.restartLines, lines);
        // Keys and ticks do nothing now.
        type("o");
        statisticsTick();
        EXPECT_EQ(shownBoxes().size(), 1u);
    }
}

TEST_F(ExerciseStart, PaneTooSmallForOneLinePair) {
    const int h = textPane->canvas().TextHeight("X");
    textPane->resize(560, 10 + 2 * h - 1);
    guard([] { startExercise({"abc"}, {}); });
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_EQ(shownBoxes()[0].text, QStringLiteral("Obszar drukowania jest zbyt mały."));
    EXPECT_FALSE(state.running.currentView);
    EXPECT_EQ(*state.running.restartLines, std::vector<std::string>{"abc"});

    textPane->resize(560, 10 + 2 * h);
    startExercise({"abc"}, {});
    EXPECT_EQ(view().rowCount, 2);
}
