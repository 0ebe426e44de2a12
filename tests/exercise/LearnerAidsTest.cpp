// The learner aids of the options: each one off leaves the counts and pixels as they always were,
// on it does what it is for.
#include "ExerciseFixture.h"

#include "exercise/Restart.h"

#include <climits>
#include <functional>

namespace {

class LearnerAids : public ExerciseFixture {
public:
    // For the measures of the table.
    using ExerciseFixture::inkInCell;
    using ExerciseFixture::view;

    // Pixels of exactly one colour in the text pane's cell of a column and row.
    int pixelsInCell(int column, int row, TColor colour) const {
        const Canvas& canvas = textPane->canvas();
        const int w = canvas.TextWidth("X"), h = canvas.TextHeight("X");
        const int left = view().leftMargin + column * w, top = view().topMargin + row * h;
        int n = 0;
        for (int y = top; y < top + h; ++y)
            for (int x = left; x < left + w; ++x)
                n += canvas.Pixel(x, y) == colour;
        return n;
    }
    // How much of the cell is a red background, in percent.
    int redCellPercent(int column, int row) const {
        const Canvas& canvas = textPane->canvas();
        return pixelsInCell(column, row, clRed) * 100 /
               (canvas.TextWidth("X") * canvas.TextHeight("X"));
    }
    int typedLength() const { return int(typedLine().size()); }
};

// A range a measure must fall in.
struct Expect {
    int least, most;
};
constexpr Expect exactly(int v) {
    return {v, v};
}
constexpr Expect atLeast(int v) {
    return {v, INT_MAX};
}
constexpr Expect atMost(int v) {
    return {INT_MIN, v};
}

TEST_F(LearnerAids, EachAidOffChangesNothingAndOnDoesItsJob) {
    struct Case {
        const char* what;
        bool ExerciseOptions::*aid;
        std::vector<std::string> model;
        std::string keys;
        std::function<int(const LearnerAids&)> measure;
        Expect off, on;
    };
    const Case cases[] = {
        // "zlali" for "zalali": off, every later character is wrong; on, one error.
        {"errors of a skipped letter",
         &ExerciseOptions::errorStopsCursor,
         {"zalali", "x"},
         "zlalali",
         [](const LearnerAids&) { return errorCount(*state.running.currentView); },
         exactly(6),
         exactly(1)},
        {"characters typed with a skipped letter",
         &ExerciseOptions::errorStopsCursor,
         {"zalali", "x"},
         "zlalali",
         [](const LearnerAids&) { return typedCount(*state.running.currentView); },
         exactly(7),
         exactly(6)},
        {"line reached with a skipped letter",
         &ExerciseOptions::errorStopsCursor,
         {"zalali", "x"},
         "zlalali",
         [](const LearnerAids& t) { return t.view().current; },
         exactly(3),
         exactly(3)},
        {"each wrong key is one error",
         &ExerciseOptions::errorStopsCursor,
         {"abcde"},
         "axyz",
         [](const LearnerAids&) { return errorCount(*state.running.currentView); },
         exactly(3),
         exactly(3)},
        {"a wrong key does not move the cursor",
         &ExerciseOptions::errorStopsCursor,
         {"abcde"},
         "axyz",
         [](const LearnerAids& t) { return t.typedLength(); },
         exactly(4),
         exactly(1)},
        {"a wrong last key does not end the line",
         &ExerciseOptions::errorStopsCursor,
         {"ab", "cd"},
         "ax",
         [](const LearnerAids& t) { return t.view().current; },
         exactly(3),
         exactly(1)},
        {"the right key after a wrong one goes on",
         &ExerciseOptions::errorStopsCursor,
         {"ab", "cd"},
         "axb",
         [](const LearnerAids& t) { return t.view().current; },
         exactly(3),
         exactly(3)},
        // Nothing wrong is kept to take back: Backspace leaves the right characters.
        {"Backspace after a wrong key",
         &ExerciseOptions::errorStopsCursor,
         {"abc"},
         "ax\b",
         [](const LearnerAids& t) { return t.typedLength(); },
         exactly(1),
         exactly(1)},
        {"Backspace after right keys",
         &ExerciseOptions::errorStopsCursor,
         {"abc"},
         "ab\b",
         [](const LearnerAids& t) { return t.typedLength(); },
         exactly(1),
         exactly(2)},
        {"Backspace takes no error back",
         &ExerciseOptions::errorStopsCursor,
         {"abc"},
         "ax\b",
         [](const LearnerAids&) { return errorCount(*state.running.currentView); },
         exactly(0),
         exactly(1)},
        // The cursor waiting after a wrong key is red; the wrong character itself is not kept.
        {"red ink in the cursor's cell",
         &ExerciseOptions::errorStopsCursor,
         {"abc"},
         "ax",
         [](const LearnerAids& t) { return t.inkInCell(t.typedLength(), 1).red; },
         exactly(0),
         atLeast(3)},
        {"the cursor is black again after the right key",
         &ExerciseOptions::errorStopsCursor,
         {"abcd"},
         "axb",
         [](const LearnerAids& t) { return t.inkInCell(t.typedLength(), 1).red; },
         exactly(0),
         exactly(0)},

        {"red cell of a wrong space",
         &ExerciseOptions::distinctErrors,
         {"ab"},
         "a ",
         [](const LearnerAids& t) { return t.redCellPercent(1, 1); },
         exactly(0),
         exactly(100)},
        {"red cell of a wrong letter",
         &ExerciseOptions::distinctErrors,
         {"abc"},
         "ax",
         [](const LearnerAids& t) { return t.redCellPercent(1, 1); },
         atMost(30),
         atLeast(60)},
        {"a right letter keeps its plain cell",
         &ExerciseOptions::distinctErrors,
         {"abc"},
         "ax",
         [](const LearnerAids& t) { return t.redCellPercent(0, 1); },
         exactly(0),
         exactly(0)},
        {"end mark after the model line",
         &ExerciseOptions::distinctErrors,
         {"ab "},
         "",
         [](const LearnerAids& t) { return t.pixelsInCell(3, 0, clGray); },
         exactly(0),
         atLeast(8)},
        {"end mark after the next model line",
         &ExerciseOptions::distinctErrors,
         {"ab", "cde"},
         "",
         [](const LearnerAids& t) { return t.pixelsInCell(3, 2, clGray); },
         exactly(0),
         atLeast(8)},
        {"no end mark inside the line",
         &ExerciseOptions::distinctErrors,
         {"ab c"},
         "",
         [](const LearnerAids& t) { return t.pixelsInCell(2, 0, clGray); },
         exactly(0),
         exactly(0)},
        {"the errors counted",
         &ExerciseOptions::distinctErrors,
         {"abc"},
         "a x",
         [](const LearnerAids&) { return errorCount(*state.running.currentView); },
         exactly(2),
         exactly(2)},
    };
    for (const Case& c : cases) {
        for (const bool on : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (on ? ", on" : ", off"));
            state.options = {};
            state.options.*c.aid = on;
            startExercise(c.model, {});
            type(c.keys);
            const int value = c.measure(*this);
            const Expect e = on ? c.on : c.off;
            EXPECT_GE(value, e.least);
            EXPECT_LE(value, e.most);
        }
        // A course lesson has every aid on, whatever the options say.
        SCOPED_TRACE(std::string(c.what) + ", in a course lesson");
        state.options = {};
        state.options.errorStopsCursor = state.options.distinctErrors =
            state.options.fingersOnKeyboard = true;
        startExercise(c.model, {});
        type(c.keys);
        const int allOn = c.measure(*this);
        state.options = {};
        startExercise(c.model, {QStringLiteral("Kurs: lekcja 1"), {}, QStringLiteral("pl")});
        type(c.keys);
        EXPECT_EQ(c.measure(*this), allOn);
    }
}

// Switched off again, an aid leaves nothing behind: the panes are as if it had never been on.
TEST_F(LearnerAids, SwitchedOffAgainThePanesAreAsWithoutThem) {
    startExercise({"ab cd", "ef"}, {});
    type("a xc");
    paintView(view());
    paintKeyboard(*state.running.keyboard, keyPane->canvas(), keyboardLook());
    const QImage plainText = textPane->canvas().image().copy();
    const QImage plainKeys = keyPane->canvas().image().copy();

    state.options.distinctErrors = true;
    state.options.fingersOnKeyboard = true;
    paintView(view());
    paintKeyboard(*state.running.keyboard, keyPane->canvas(), keyboardLook());
    ASSERT_NE(textPane->canvas().image(), plainText);
    ASSERT_NE(keyPane->canvas().image(), plainKeys);

    state.options = {};
    paintView(view());
    paintKeyboard(*state.running.keyboard, keyPane->canvas(), keyboardLook());
    EXPECT_EQ(textPane->canvas().image(), plainText);
    EXPECT_EQ(keyPane->canvas().image(), plainKeys);
}

// The cursor waiting in red goes black when the aid goes off.
TEST_F(LearnerAids, WaitingCursorIsBlackOnceTheAidIsOff) {
    state.options.errorStopsCursor = true;
    startExercise({"abc"}, {});
    type("ax");
    ASSERT_GT(inkInCell(1, 1).red, 0);
    state.options.errorStopsCursor = false;
    paintView(view());
    EXPECT_EQ(inkInCell(1, 1).red, 0);
    EXPECT_GT(inkInCell(1, 1).dark, 0);
}

// The end mark takes a column of its own: the longest line's mark stays inside the frame.
TEST_F(LearnerAids, EndMarkOfTheLongestLineStaysInsideTheFrame) {
    state.options.distinctErrors = true;
    const std::string longest(40, 'a');
    startExercise({longest, "b"}, {});
    const Canvas& canvas = textPane->canvas();
    const int w = canvas.TextWidth("X");
    const int markRight = view().leftMargin + int(longest.size() + 1) * w;
    const int frameRight = view().paneWidth - view().leftMargin + 1;
    EXPECT_LT(markRight, frameRight);
    EXPECT_GT(pixelsInCell(int(longest.size()), 0, clGray), 0);
    EXPECT_EQ(canvas.Pixel(frameRight, view().topMargin + 5), clSilver);
}

// "zlali" for "zalali" with the cursor stopping: one wrong key is one error in the results, the
// statistics panel and the per-key counts, and the grade follows the speed, not a cascade.
TEST_F(LearnerAids, SkippedLetterIsOneErrorEverywhere) {
    state.options.errorStopsCursor = true;
    startExercise({"zalali", "wode"}, {});
    type("zlalali");
    statisticsTick();
    ASSERT_FALSE(screen.shown.empty());
    EXPECT_EQ(screen.shown.back().errors, 1);
    EXPECT_EQ(screen.shown.back().charactersLeft, 4);

    const std::optional<FinishedExercise> finished = type("wode");
    ASSERT_TRUE(finished);
    EXPECT_TRUE(
        finished->resultsText.startsWith(QStringLiteral("Błędy: 1 w 10 znakach napisanych - 10 %")))
        << finished->resultsText.toStdString();
    EXPECT_TRUE(finished->resultsText.contains(QStringLiteral("Ocena: celujący!")))
        << finished->resultsText.toStdString();
    const KeyCount& a = view().tally['a'];
    EXPECT_EQ(a.misses, 1u);
    EXPECT_EQ(a.hits, 2u);
    ASSERT_EQ(a.wrong.size(), 1u);
    EXPECT_EQ(a.wrong[0], std::make_pair('l', 1u));
    EXPECT_EQ(view().tally['l'].misses, 0u);
    EXPECT_EQ(view().tally['i'].misses, 0u);
    const ExerciseOutcome outcome = outcomeOf(view());
    EXPECT_EQ(outcome.figures.errors, 1);
    EXPECT_EQ(outcome.figures.typed, 10);
}

// A restart begins without the errors the cursor stopped at.
TEST_F(LearnerAids, RestartForgetsTheStoppedErrors) {
    state.options.errorStopsCursor = true;
    startExercise({"abc"}, {});
    type("axx");
    ASSERT_EQ(errorCount(view()), 2);
    repeatLesson();
    EXPECT_EQ(errorCount(view()), 0);
    EXPECT_EQ(inkInCell(0, 1).red, 0);
}

} // namespace
