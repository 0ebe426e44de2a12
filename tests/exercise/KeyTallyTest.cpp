// Per-key counts of an exercise and the outcome handed to the history when it finishes.
#include "ExerciseFixture.h"

namespace {
class KeyTallyTyping : public ExerciseFixture {};
} // namespace

TEST(KeyTally, CountsHitsMissesWhatCameInsteadAndTheTimeOfRightKeys) {
    KeyTally tally;
    tally.add('a', 'a', std::nullopt);
    tally.add('a', 's', 200);
    tally.add('a', 's', 300);
    tally.add('a', 'q', 100);
    tally.add('a', 'a', 150);
    tally.add('\xB9', '\xB9', 400); // ą
    const KeyCount& a = tally['a'];
    EXPECT_EQ(a.hits, 2u);
    EXPECT_EQ(a.misses, 3u);
    // A wrong key's time says nothing about how fast the right one comes.
    EXPECT_EQ(a.timed, 1u);
    EXPECT_EQ(a.timeMs, 150u);
    ASSERT_EQ(a.wrong.size(), 2u);
    EXPECT_EQ(a.wrong[0], std::make_pair('s', 2u));
    EXPECT_EQ(a.wrong[1], std::make_pair('q', 1u));
    // A high byte is its own key, not a negative index.
    EXPECT_EQ(tally['\xB9'].hits, 1u);
    EXPECT_EQ(tally['\xB9'].timeMs, 400u);
    EXPECT_EQ(tally['b'].hits + tally['b'].misses, 0u);
}

TEST(KeyTally, KeepsTheFirstDifferentWrongKeysWithoutAllocatingAndCountsEveryMiss) {
    KeyTally tally;
    const std::string wrong = "0123456789";
    for (char c : wrong)
        tally.add('a', c, 100);
    tally.add('a', '0', 100);
    tally.add('a', '9', 100);
    const KeyCount& a = tally['a'];
    EXPECT_EQ(a.misses, 12u);
    ASSERT_EQ(a.wrong.size(), WrongKeys::capacity);
    EXPECT_EQ(a.wrong[0], std::make_pair('0', 2u));
    EXPECT_EQ(a.wrong[WrongKeys::capacity - 1], std::make_pair('7', 1u));
}

TEST_F(KeyTallyTyping, KeysAreTimedFromThePreviousOneExceptAfterAPause) {
    startExercise({"abcd", "ef"}, {});
    type("a"); // ends the start pause: no time
    advanceTestClock(250);
    type("x"); // 'b' expected
    advanceTestClock(100);
    type("\b"); // a correction is no expected character
    advanceTestClock(100);
    type("b");
    const KeyTally& tally = view().tally;
    EXPECT_EQ(tally['a'].hits, 1u);
    EXPECT_EQ(tally['a'].timed, 0u);
    // The corrected 'b' counts once wrong and once right.
    EXPECT_EQ(tally['b'].misses, 1u);
    EXPECT_EQ(tally['b'].hits, 1u);
    ASSERT_EQ(tally['b'].wrong.size(), 1u);
    EXPECT_EQ(tally['b'].wrong[0].first, 'x');
    EXPECT_EQ(tally['\b'].hits + tally['\b'].misses, 0u);
    // The interval runs from the end of the previous key, backspace included; the wrong key's
    // is not timed.
    EXPECT_EQ(tally['b'].timed, 1u);
    EXPECT_EQ(tally['b'].timeMs, 100u);

    // The auto-stop pauses the exercise; the key that resumes it has no time.
    state.running.paused = true;
    advanceTestClock(60000);
    type("c");
    EXPECT_EQ(tally['c'].hits, 1u);
    EXPECT_EQ(tally['c'].timed, 0u);
}

// Only the time of a key typed in the flow of a line says how fast the learner is at it.
TEST_F(KeyTallyTyping, TheFirstKeyOfALineAndAKeyAfterALongWaitAreNotTimed) {
    state.options.autoStopDelayMs = 3000;
    for (bool stops : {false, true}) {
        SCOPED_TRACE(stops ? "the cursor stops at errors" : "errors are kept");
        state.options.errorStopsCursor = stops;
        startExercise({"ab", "cd", "ef"}, {});
        type("a"); // ends the start pause
        advanceTestClock(200);
        type("b");
        advanceTestClock(900);
        type("c"); // the first of the second line
        advanceTestClock(3001);
        type("d"); // after a wait longer than the auto-stop delay
        advanceTestClock(300);
        type("x"); // wrong at the start of the third line
        advanceTestClock(120);
        type(stops ? "e" : "\be");
        advanceTestClock(3000);
        type("f"); // at the delay itself: still typing
        const KeyTally& tally = view().tally;
        EXPECT_EQ(tally['b'].timeMs, 200u);
        EXPECT_EQ(tally['c'].timed, 0u);
        EXPECT_EQ(tally['d'].timed, 0u);
        // The right key after a wrong one at a line's start is no longer its first key.
        EXPECT_EQ(tally['e'].timed, 1u);
        EXPECT_EQ(tally['f'].timeMs, 3000u);
    }
}

// The finishing key hands the outcome to the recorder and returns the results with what the
// recording failed at; the window shows them in that order (tests/app).
TEST_F(KeyTallyTyping, OutcomeIsRecordedWithTheKindItStartedWithAndAFailureReturned) {
    std::vector<ExerciseOutcome> recorded;
    state.hooks.recordOutcome = [&](const ExerciseOutcome& outcome) -> std::optional<QString> {
        recorded.push_back(outcome);
        EXPECT_EQ((*outcome.keys)['\xB9'].hits, 1u);
        EXPECT_EQ((*outcome.keys)['a'].misses, 1u);
        return QStringLiteral("Dysk pełny");
    };
    const ExerciseKind kind{QStringLiteral("Lekcja 9: ąęśżźćńłó"), QStringLiteral("polski")};
    startExercise({"\xB9"
                   "a"},
                  kind);
    EXPECT_FALSE(type("\xB9"));
    EXPECT_TRUE(recorded.empty());
    state.running.elapsedMs = 6000;
    const std::optional<FinishedExercise> finished = type("x");
    ASSERT_EQ(recorded.size(), 1u);
    const ExerciseOutcome& o = recorded[0];
    EXPECT_EQ(o.kind, kind);
    EXPECT_EQ(o.figures.typed, 2);
    EXPECT_EQ(o.figures.errors, 1);
    EXPECT_EQ(o.elapsedMs, 6000);
    // The same figures as the results: 2 characters in 6 s.
    EXPECT_EQ(o.figures.speed, 20);
    EXPECT_EQ(o.grade, QStringLiteral("niedostateczny"));
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->resultsText, resultsText(2, 1, 6000));
    EXPECT_TRUE(finished->resultsText.contains(QStringLiteral("Prędkość: 20 znaków")));
    EXPECT_EQ(finished->recordFailure, QStringLiteral("Dysk pełny"));
    EXPECT_TRUE(shownBoxes().empty());
}
