/*
 * Checks what startExercise does on the ExerciseFixture: the exercise starts paused with its first
 * key lit, a new start replaces a running exercise, and failures leave no view. After a refused
 * start the restart lines and kind hold what was asked for, while a failed keyboard build keeps
 * the previous exercise's. Failing calls run through guard, after which shownBoxes holds what was
 * shown. The layout test loads several layout texts in turn and checks the notices and the final
 * error box in order, and whether the keyboard was replaced.
 */
#include "ExerciseFixture.h"
#include "TempFiles.h"

#include "platform/AppError.h"

namespace {
// Only names the suite; all state and helpers come from the fixture.
class ExerciseStart : public ExerciseFixture {};
} // namespace

TEST_F(ExerciseStart, StartsPausedWithTheFirstKeyLit) {
    // The first line starts with a capital, so lighting must involve a shift key as well as the
    // letter.
    const std::vector<std::string> model{"Xyz ab", "cd"};
    const ExerciseKind kind{QStringLiteral("Cyfry"), {}};
    startExercise(model, kind);
    ASSERT_TRUE(state.running.currentView);
    // The view holds the first model line, an empty typed line under it, and then the next model
    // line.
    EXPECT_EQ(view().lines, (std::vector<std::string>{"Xyz ab", "", "cd"}));
    EXPECT_EQ(view().keyboard, state.running.keyboard.get());
    EXPECT_TRUE(state.running.paused);
    EXPECT_TRUE(timer2.isActive());
    EXPECT_FALSE(timer1.isActive());
    EXPECT_EQ(state.running.elapsedMs, 0);
    EXPECT_TRUE(state.running.keyboard->lit);
    EXPECT_EQ(state.running.keyboard->litChar, "X");
    // A capital X lights its letter key and rShift green; any other key stays unlit.
    EXPECT_EQ(keyLook("x"), KeyLook::Green);
    EXPECT_EQ(keyLook("rShift"), KeyLook::Green);
    EXPECT_EQ(keyLook("y"), KeyLook::Unlit);
    EXPECT_EQ(screen.cleared, std::optional<std::int32_t>(8));
    ASSERT_TRUE(state.running.restartLines);
    EXPECT_EQ(*state.running.restartLines, model);
    EXPECT_EQ(state.running.kind, kind);
    // The first model line is on the pane, with the cursor under its first character.
    EXPECT_GT(inkInCell(0, 0).dark, 0);
    EXPECT_GT(inkInCell(0, 1).dark, 0);
}

TEST_F(ExerciseStart, ANewExerciseReplacesTheRunningOne) {
    // Typing "abcd" leaves 'e' lit and some elapsed time counted, so the checks below show nothing
    // of it carries over.
    startExercise({"abc", "def"}, {});
    type("abcd");
    state.running.elapsedMs = 3000;
    statisticsTick();
    // What every exercise command does first.
    switchOffLitKeys();
    state.running.currentView.reset();
    const ExerciseKind kind{QStringLiteral("Lekcja 1: dferjkui"), QStringLiteral("polski")};
    startExercise({"ghi"}, kind);
    EXPECT_EQ(view().lines, (std::vector<std::string>{"ghi", ""}));
    EXPECT_EQ(state.running.kind, kind);
    EXPECT_EQ(state.running.keyboard->litChar, "g");
    // 'e' was the next key of the old exercise; it must go dark once the new one starts.
    EXPECT_EQ(keyLook("e"), KeyLook::Unlit);
    EXPECT_EQ(*state.running.restartLines, std::vector<std::string>{"ghi"});
    EXPECT_EQ(state.running.elapsedMs, 0);
    // Nothing was shown on the screen by the replacement start.
    EXPECT_TRUE(screen.shown.empty());
    EXPECT_TRUE(state.running.paused);
}

TEST_F(ExerciseStart, OneCharacterExerciseEndsWithThatCharacter) {
    startExercise({"q"}, {});
    // type returns the finished exercise only on the key that ends it, here the first and only
    // key.
    const std::optional<FinishedExercise> finished = type("q");
    EXPECT_TRUE(view().finished);
    ASSERT_TRUE(finished);
    EXPECT_TRUE(finished->resultsText.startsWith(QStringLiteral("Błędy: 0 w 1 znakach")));
    // The window shows the results: the exercise shows nothing itself.
    EXPECT_TRUE(shownBoxes().empty());
}

TEST_F(ExerciseStart, BuildsTheKeyboardWhenThereIsNone) {
    // With no keyboard, startExercise must build one from the layout before lighting the first
    // key.
    state.running.keyboard.reset();
    startExercise({"abc"}, {});
    ASSERT_TRUE(state.running.keyboard);
    EXPECT_EQ(keyLook("a"), KeyLook::Green);
}

TEST_F(ExerciseStart, AKeyboardThatCannotBeBuiltEndsTheStart) {
    const ExerciseKind old{QStringLiteral("old.txt"), {}};
    startExercise({"old"}, old);
    // Clears the view as an exercise command does first, so the failed start must not bring it
    // back.
    state.running.currentView.reset();
    state.running.keyboard.reset();
    state.files.keyboardPath = testData("exercise/no such layout");
    guard([] { startExercise({"abc"}, {QStringLiteral("Cyfry"), {}}); });
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_TRUE(shownBoxes()[0].text.startsWith(QStringLiteral("Nie można otworzyć pliku: ")));
    // A failed build leaves no keyboard and no view, while restart and kind stay with "old".
    EXPECT_FALSE(state.running.keyboard);
    EXPECT_FALSE(state.running.currentView);
    // The restart and the history keep the exercise before it.
    EXPECT_EQ(*state.running.restartLines, std::vector<std::string>{"old"});
    EXPECT_EQ(state.running.kind, old);
}

// The layout's notices are shown as loading found them, and the error that ended it after them;
// a layout that fails leaves the keyboard as it was.
TEST_F(ExerciseStart, ALayoutsNoticesAreShownBeforeItsError) {
    const QString badFormat = QStringLiteral("Nieprawidłowy format pliku!");
    const QString info = QStringLiteral("Info"), error = QStringLiteral("Error");
    // Each case is a layout text, the boxes expected in order, and whether a new keyboard should
    // result; an exception box is compared only by its text and flag.
    const struct {
        const char* what;
        const char* layout;
        std::vector<ShownBox> boxes;
        bool built;
    } cases[] = {
        {"stray lines",
         "new row\nkey\nnew key\nN:x\nn:a\nw:1\nh:1\n",
         {{badFormat, info, MB_ICONSTOP, false}, {badFormat, info, MB_ICONSTOP, false}},
         true},
        {"a fatal line after a stray one",
         "new row\nkey\nnew key\nnew row \nnew key\n",
         {{badFormat, info, MB_ICONSTOP, false},
          {badFormat, error, MB_ICONSTOP, false},
          {badFormat, {}, 0, true}},
         false},
    };
    TempFiles files;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearShownBoxes();
        // The pointer is kept to tell a newly built keyboard from the one left in place.
        const keyb* before = state.running.keyboard.get();
        state.files.keyboardPath = files.write("layout", c.layout);
        guard(loadKeyboard);
        ASSERT_EQ(shownBoxes().size(), c.boxes.size());
        for (std::size_t i = 0; i < c.boxes.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(shownBoxes()[i].text, c.boxes[i].text);
            EXPECT_EQ(shownBoxes()[i].exception, c.boxes[i].exception);
            if (!c.boxes[i].exception) {
                EXPECT_EQ(shownBoxes()[i].caption, c.boxes[i].caption);
                EXPECT_EQ(shownBoxes()[i].flags, c.boxes[i].flags);
            }
        }
        if (c.built) {
            ASSERT_NE(state.running.keyboard.get(), before);
            // The stray lines are reported but the layout still builds, with one row.
            EXPECT_EQ(state.running.keyboard->rows.size(), 1u);
        } else {
            EXPECT_EQ(state.running.keyboard.get(), before);
        }
    }
}

TEST_F(ExerciseStart, AnExerciseWithoutTextIsRefused) {
    // Refused even when a later line has text: an empty first line is enough.
    const std::vector<std::vector<std::string>> empties{{}, {""}, {"", "abc"}};
    for (const auto& lines : empties) {
        SCOPED_TRACE(lines.size());
        clearShownBoxes();
        startExercise({"old"}, {});
        // The kind is named after the line count so each case's kind differs from the one before.
        const ExerciseKind kind{QString::number(lines.size()), {}};
        guard([&] { startExercise(lines, kind); });
        ASSERT_EQ(shownBoxes().size(), 1u);
        EXPECT_EQ(shownBoxes()[0].text, QStringLiteral("Ćwiczenie nie zawiera tekstu."));
        EXPECT_TRUE(shownBoxes()[0].exception);
        EXPECT_FALSE(state.running.currentView);
        ASSERT_TRUE(state.running.restartLines);
        // Restart and kind take the refused exercise, not the "old" one that was running before.
        EXPECT_EQ(*state.running.restartLines, lines);
        EXPECT_EQ(state.running.kind, kind);
        // Keys and ticks do nothing now.
        EXPECT_FALSE(type("o"));
        statisticsTick();
        EXPECT_EQ(shownBoxes().size(), 1u);
    }
}

TEST_F(ExerciseStart, PaneTooSmallForOneLinePair) {
    const int h = textPane->canvas().TextHeight("X");
    // One pixel short of 10 plus two text heights, the least that holds one model line and its
    // typed line.
    textPane->resize(560, 10 + 2 * h - 1);
    guard([] { startExercise({"abc"}, {}); });
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_EQ(shownBoxes()[0].text, QStringLiteral("Obszar drukowania jest zbyt mały."));
    EXPECT_FALSE(state.running.currentView);
    EXPECT_EQ(*state.running.restartLines, std::vector<std::string>{"abc"});

    textPane->resize(560, 10 + 2 * h);
    startExercise({"abc"}, {});
    // At exactly that height the pane holds one pair, which is two rows.
    EXPECT_EQ(view().rowCount, 2);
}
