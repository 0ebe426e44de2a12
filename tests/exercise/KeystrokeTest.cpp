/*
 * Tests how each key press in a running exercise is judged and shown: what lands in the typed
 * line, which row is current, how errors are counted, the red or green ink in the text pane and
 * which keyboard key lights next. Each test drives the shared ExerciseFixture through
 * startExercise and type, then reads back the view, the running state and pane pixels.
 * ScreenRecorder captures a key's look at the moment the keyboard pane paints, so a flash that has
 * already ended when type returns can still be checked. Tests that need those paints show and
 * expose the window first.
 */
#include "ExerciseFixture.h"

#include <QEvent>
#include <QTest>

namespace {
// What the keyboard pane showed each time it was put on screen.
class ScreenRecorder : public QObject {
public:
    // The filter is installed here, so recording starts when the recorder is made; tests create it
    // just before the key whose flash they check, and look_ is called at paint time rather than at
    // construction.
    ScreenRecorder(PaintBox* pane, std::function<KeyLook()> look) : pane_(pane), look_(look) {
        pane->installEventFilter(this);
    }
    struct Shot {
        std::int32_t clock;
        KeyLook look;
    };
    std::vector<Shot> shots;

protected:
    // Returning false passes the event on, so recording never stops the pane from painting.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == pane_ && event->type() == QEvent::Paint)
            shots.push_back({clockMs(), look_()});
        return false;
    }

private:
    PaintBox* pane_;
    std::function<KeyLook()> look_;
};

class Keystroke : public ExerciseFixture {};
} // namespace

// The model line is row 0 and the typed line row 1, so cell (0, 1) is the first typed character. A
// wrong key is kept and advances like a right one, and the next key lit is the model's next
// character, 'b', not a retry of 'a'.
TEST_F(Keystroke, WrongCharacterAdvancesShowsRedAndLightsTheNextKey) {
    startExercise({"abc def", "ghi"}, {});
    type("x");
    EXPECT_EQ(typedLine(), "x");
    EXPECT_EQ(view().current, 1);
    EXPECT_EQ(errorCount(view()), 1);
    EXPECT_GT(inkInCell(0, 1).red, 0);
    EXPECT_EQ(inkInCell(0, 1).green, 0);
    EXPECT_EQ(state.running.keyboard->litChar, "b");
    EXPECT_TRUE(state.running.keyboard->lit);
    EXPECT_EQ(keyLook("b"), KeyLook::Green);
    EXPECT_EQ(keyLook("a"), KeyLook::Unlit);
    EXPECT_EQ(keyLook("x"), KeyLook::Unlit);

    type("b");
    EXPECT_GT(inkInCell(1, 1).green, 0);
    EXPECT_EQ(inkInCell(1, 1).red, 0);
    EXPECT_EQ(errorCount(view()), 1);
    EXPECT_EQ(state.running.keyboard->litChar, "c");
    EXPECT_EQ(keyLook("b"), KeyLook::Unlit);
}

TEST_F(Keystroke, FlashIsOnScreenForFiftyMillisecondsBeforeTheNextKeyLights) {
    screen.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen.window));
    startExercise({"abc"}, {});
    // Paints left over from starting are handled here, so the recorder later sees only paints the
    // keys cause.
    keyPane->flushPaint();
    type("a"); // ends the start pause
    ScreenRecorder wrong(keyPane, [this] { return keyLook("x"); });
    const std::int32_t before = clockMs();
    type("x");
    ASSERT_FALSE(wrong.shots.empty());
    EXPECT_EQ(wrong.shots.front().look, KeyLook::Red);
    // The first paint happens at the clock value from before the key, while clockMs afterwards is
    // 50 ms later, so the flash is painted before the wait and not after it.
    EXPECT_EQ(wrong.shots.front().clock, before);
    EXPECT_EQ(clockMs() - before, 50);
    EXPECT_EQ(keyLook("x"), KeyLook::Unlit);
    EXPECT_EQ(keyLook("c"), KeyLook::Green);

    ScreenRecorder right(keyPane, [this] { return keyLook("c"); });
    type("c");
    ASSERT_FALSE(right.shots.empty());
    EXPECT_EQ(right.shots.front().look, KeyLook::Green);
}

TEST_F(Keystroke, BackspaceErasesAWrongCharacterAndFlashesAsCorrect) {
    screen.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen.window));
    startExercise({"abc"}, {});
    keyPane->flushPaint();
    type("ax");
    ASSERT_EQ(errorCount(view()), 1);
    ScreenRecorder flash(keyPane, [this] { return keyLook("BackSpace"); });
    // Backspace removes the wrong 'x' and its error, leaving one typed character, and its key
    // flashes green.
    type("\b");
    EXPECT_EQ(typedLine(), "a");
    EXPECT_EQ(errorCount(view()), 0);
    EXPECT_EQ(typedCount(view()), 1);
    EXPECT_EQ(inkInCell(1, 1).red, 0);
    ASSERT_FALSE(flash.shots.empty());
    EXPECT_EQ(flash.shots.front().look, KeyLook::Green);
    EXPECT_EQ(keyLook("BackSpace"), KeyLook::Unlit);
    EXPECT_EQ(state.running.keyboard->litChar, "b");
    EXPECT_EQ(keyLook("b"), KeyLook::Green);
}

// Lines alternate model and typed rows, so after "ab" the current row is 3, the empty typed row
// under "cd". Backspace there does not go back to row 1, yet it is still stamped, giving three
// times.
TEST_F(Keystroke, BackspaceOnAnEmptyLineStaysOnTheLine) {
    startExercise({"ab", "cd"}, {});
    type("ab");
    ASSERT_EQ(view().current, 3);
    type("\b");
    EXPECT_EQ(view().current, 3);
    EXPECT_EQ(typedLine(), "");
    EXPECT_EQ(view().lines, (std::vector<std::string>{"ab", "ab", "cd", ""}));
    EXPECT_EQ(state.running.keyboard->litChar, "c");
    EXPECT_EQ(keyLook("c"), KeyLook::Green);
    EXPECT_EQ(keyLook("BackSpace"), KeyLook::Unlit);
    EXPECT_EQ(state.running.keystrokeTimes.size(), 3u);
}

TEST_F(Keystroke, LastCharacterOfALineAdvancesRightOrWrong) {
    struct Case {
        char last;
        int errors;
    };
    // Both a right 'c' and a wrong 'q' end the line. type returns an empty optional because the
    // exercise is not finished.
    for (const Case c : {Case{'c', 0}, Case{'q', 1}}) {
        SCOPED_TRACE(c.last);
        startExercise({"abc", "def"}, {});
        EXPECT_FALSE(type(std::string("ab") + c.last));
        EXPECT_EQ(view().current, 3);
        EXPECT_EQ(view().lines,
                  (std::vector<std::string>{"abc", std::string("ab") + c.last, "def", ""}));
        EXPECT_EQ(errorCount(view()), c.errors);
        EXPECT_EQ(state.running.keyboard->litChar, "d");
        EXPECT_EQ(keyLook("d"), KeyLook::Green);
        EXPECT_EQ(keyLook(std::string(1, c.last)), KeyLook::Unlit);
        EXPECT_FALSE(view().finished);
        EXPECT_TRUE(shownBoxes().empty());
    }
}

// Enter arrives as '\r' and is kept as a character, so against the model's space it counts as one
// wrong key and the lit key still moves on to 'b'.
TEST_F(Keystroke, EnterWhereTheModelHasASpaceIsAWrongCharacter) {
    startExercise({"a b", "c"}, {});
    type("a\r");
    EXPECT_EQ(view().current, 1);
    EXPECT_EQ(typedLine(), "a\r");
    EXPECT_EQ(errorCount(view()), 1);
    EXPECT_EQ(state.running.keyboard->litChar, "b");
}

TEST_F(Keystroke, CaseAndPolishLettersAreComparedByteForByte) {
    startExercise({"A\xB9\xA5"}, {}); // Aąą
    // 'a' against 'A' and the differing third byte give two errors, so case is not folded.
    type("a\xB9\xB9");
    EXPECT_EQ(errorCount(view()), 2);
}

TEST_F(Keystroke, LastCharacterFinishesWithTheResultsAndLaterKeysChangeNothing) {
    startExercise({"ab", "c"}, {});
    EXPECT_FALSE(type("ab"));
    // Only the key that ends the exercise gets a filled optional back.
    const std::optional<FinishedExercise> finished = type("c");
    EXPECT_TRUE(view().finished);
    EXPECT_FALSE(state.running.keyboard->lit);
    EXPECT_EQ(keyLook("c"), KeyLook::Unlit);
    // No cursor after the last character.
    EXPECT_EQ(inkInCell(1, 3).dark, 0);
    // The window shows the results ("Wyniki"); no recorder, so nothing failed.
    EXPECT_TRUE(shownBoxes().empty());
    ASSERT_TRUE(finished);
    EXPECT_FALSE(finished->recordFailure);
    // Finished before the first tick: no time counted, every speed 0.
    EXPECT_TRUE(finished->resultsText.startsWith(
        QStringLiteral("Błędy: 0 w 3 znakach napisanych - 0 %\n\nPrędkość: 0 znaków")));
    EXPECT_TRUE(finished->resultsText.contains(QStringLiteral("błędów): 0 znaków")));

    const auto lines = view().lines;
    // A nonzero idle time shows that keys after the finish still reset it to 0.
    state.running.idleMs = 1200;
    // Only the key that finished the exercise returns its results.
    EXPECT_FALSE(type("xy\b"));
    EXPECT_EQ(view().lines, lines);
    EXPECT_TRUE(shownBoxes().empty());
    EXPECT_FALSE(state.running.keyboard->lit);
    // Three keys before the finish and three after make six stamps, although the later keys change
    // no line.
    EXPECT_EQ(state.running.keystrokeTimes.size(), 6u);
    EXPECT_EQ(state.running.idleMs, 0);
}

// 500 keys 7 ms apart: only the last 20 are kept, so the oldest is 19 × 7 = 133 ms before the
// newest.
TEST_F(Keystroke, KeysAfterTheFinishKeepOnlyTheNewestTwentyTimes) {
    startExercise({"a"}, {});
    type("a");
    ASSERT_TRUE(view().finished);
    for (int i = 0; i < 500; ++i) {
        advanceTestClock(7);
        type("z");
    }
    ASSERT_EQ(state.running.keystrokeTimes.size(), 20u);
    EXPECT_EQ(state.running.keystrokeTimes.back(), clockMs());
    EXPECT_EQ(state.running.keystrokeTimes.front(), clockMs() - 19 * 7);
}

// The key that ends the start pause is not dropped. It is typed and stamped, the pause blink stops
// and the running timer starts.
TEST_F(Keystroke, KeyThatEndsThePauseIsJudged) {
    startExercise({"abc"}, {});
    ASSERT_TRUE(state.running.paused);
    state.running.idleMs = 800;
    type("a");
    EXPECT_FALSE(state.running.paused);
    EXPECT_TRUE(timer1.isActive());
    EXPECT_FALSE(timer2.isActive());
    EXPECT_EQ(typedLine(), "a");
    EXPECT_EQ(state.running.idleMs, 0);
    // Stamped after its 50 ms flash.
    EXPECT_EQ(state.running.keystrokeTimes, std::vector<std::int32_t>{clockMs()});
}

// With no exercise, the pause and timer2 are set by hand, and the key leaves no stamp.
TEST_F(Keystroke, WithoutAnExerciseAKeyOnlyEndsAPause) {
    state.running.paused = true;
    timer2.start();
    EXPECT_FALSE(type("a"));
    EXPECT_FALSE(state.running.paused);
    EXPECT_FALSE(timer2.isActive());
    EXPECT_TRUE(state.running.keystrokeTimes.empty());
    EXPECT_TRUE(shownBoxes().empty());
}

// After "a", the next model line is empty, so reaching it throws. guard shows that as a box, and
// no time is stamped. A second key fails again without growing the typed line, and the count stays
// at 1.
TEST_F(Keystroke, AnEmptyLineFurtherDownFailsWhenReachedWithoutGrowing) {
    startExercise({"a", "", "b"}, {});
    guard([] { type("a"); });
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_TRUE(shownBoxes()[0].exception);
    EXPECT_TRUE(state.running.keystrokeTimes.empty());
    guard([] { type("z"); });
    EXPECT_EQ(shownBoxes().size(), 2u);
    EXPECT_EQ(typedLine(), "");
    EXPECT_EQ(typedCount(view()), 1);
}
