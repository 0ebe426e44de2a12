// Per-key counts of an exercise and the outcome handed to the history when it finishes.
#include "ExerciseFixture.h"

namespace {
class KeyTallyTyping : public ExerciseFixture {};
} // namespace

TEST(KeyTally, CountsHitsMissesWhatCameInsteadAndTime) {
    KeyTally tally;
    tally.add('a', 'a', std::nullopt);
    tally.add('a', 's', 200);
    tally.add('a', 's', 300);
    tally.add('a', 'q', 100);
    tally.add('\xB9', '\xB9', 400); // ą
    const KeyCount& a = tally['a'];
    EXPECT_EQ(a.hits, 1u);
    EXPECT_EQ(a.misses, 3u);
    EXPECT_EQ(a.timed, 3u);
    EXPECT_EQ(a.timeMs, 600u);
    ASSERT_EQ(a.wrong.size(), 2u);
    EXPECT_EQ(a.wrong[0], std::make_pair('s', 2u));
    EXPECT_EQ(a.wrong[1], std::make_pair('q', 1u));
    // A high byte is its own key, not a negative index.
    EXPECT_EQ(tally['\xB9'].hits, 1u);
    EXPECT_EQ(tally['\xB9'].timeMs, 400u);
    EXPECT_EQ(tally['b'].hits + tally['b'].misses, 0u);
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
    EXPECT_EQ(tally['b'].wrong.at(0).first, 'x');
    EXPECT_EQ(tally['\b'].hits + tally['\b'].misses, 0u);
    // Each interval runs from the end of the previous key, backspace included: 250, then 100.
    EXPECT_EQ(tally['b'].timed, 2u);
    EXPECT_EQ(tally['b'].timeMs, 350u);

    // The auto-stop pauses the exercise; the key that resumes it has no time.
    state.running.paused = true;
    advanceTestClock(60000);
    type("c");
    EXPECT_EQ(tally['c'].hits, 1u);
    EXPECT_EQ(tally['c'].timed, 0u);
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
