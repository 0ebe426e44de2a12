// The course view's figures and the focused key's change for the results box.
#include "course/CourseView.h"
#include "CourseFixture.h"
#include "course/FocusChange.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {
const CourseKeyFigures& figuresOf(const CourseFigures& figures, char key) {
    const auto it = std::find_if(figures.keys.begin(), figures.keys.end(),
                                 [&](const CourseKeyFigures& k) { return k.key == key; });
    EXPECT_NE(it, figures.keys.end());
    return *it;
}

TEST(CourseView, FiguresPerKeyAndForTheCourse) {
    const auto& steps = polishSteps();
    CourseState state;
    state.joinedSteps = 3; // eiaonz t s
    state.lessonsDone = 12;
    state.practisedMs = 754'000;
    // e: 240 ms a stroke (250 CPM, over the target), a lesson a minute, getting faster.
    for (int i = 0; i < 6; ++i)
        addKeyLesson(state.keys['e'], 9, 1, 9, 9 * 240, i * 60'000);
    // t: 100 CPM and 5 more each lesson, 135 now: the target 8 lessons on.
    KeyStats& t8 = state.keys['t'];
    for (int i = 0; i < 8; ++i)
        t8.recent.push_back({60000.0 / (100 + 5 * i), i * 60'000});
    t8.samples = 8;
    t8.smoothedMs = t8.bestMs = t8.recent.back().smoothedMs;
    t8.smoothedAccuracy = 1;
    CourseKeyChoice choice;
    choice.leftOut = "m";
    for (char key : std::string("iaonzs"))
        addKeyLesson(state.keys[std::uint8_t(key)], 10, 0, 10, 10 * 200, 0);

    const CourseFigures figures = courseFigures(state, steps, {}, choice);
    // 35 letters, their capitals, 10 digits, 30 symbols.
    EXPECT_EQ(figures.keys.size(), 110u);
    const CourseKeyFigures& e = figuresOf(figures, 'e');
    EXPECT_TRUE(e.included);
    EXPECT_EQ(e.confidence, 1); // clamped
    EXPECT_EQ(e.cpm, 250);
    EXPECT_EQ(e.bestCpm, 250);
    EXPECT_EQ(e.accuracyPercent, 90);
    EXPECT_EQ(e.samples, 6);
    const CourseKeyFigures& t = figuresOf(figures, 't');
    EXPECT_EQ(t.cpm, 135);
    EXPECT_DOUBLE_EQ(t.confidence, 135 / 175.0);
    EXPECT_EQ(t.lessonsToTarget, 8);
    EXPECT_EQ(e.lessonsToTarget, std::nullopt); // at the target already
    const CourseKeyFigures& m = figuresOf(figures, 'm');
    EXPECT_FALSE(m.included);
    EXPECT_EQ(m.cpm, std::nullopt);
    EXPECT_EQ(m.accuracyPercent, std::nullopt);
    EXPECT_EQ(m.confidence, 0);
    // The keys to come skip the key left out.
    EXPECT_EQ(figures.keysToCome.substr(0, 4), "cyrd");
    EXPECT_EQ(figures.keysToCome.find('m'), std::string::npos);
    EXPECT_EQ(figures.lessonsDone, 12);
    EXPECT_EQ(figures.practisedMs, 754'000);
    EXPECT_EQ(figures.focused, 't');
    EXPECT_EQ(figures.lessonsToTarget, 8);
}

TEST(CourseView, FocusChangeText) {
    CourseState before, after;
    const char l = cp("ł")[0];
    addKeyLesson(after.keys[std::uint8_t(l)], 10, 0, 10, 10 * 380, 0); // 157.9 CPM
    const struct {
        const char* name;
        CourseState before, after;
        const char* text;
    } cases[] = {
        {"first timed", before, after, "ł: — → 158 CPM"},
        {"faster",
         [&] {
             CourseState s;
             addKeyLesson(s.keys[std::uint8_t(l)], 10, 0, 10, 10 * 423, 0); // 141.8
             return s;
         }(),
         after, "ł: 142 → 158 CPM"},
        {"never timed", before, before, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(focusChangeText(l, c.before, c.after), QString::fromUtf8(c.text)) << c.name;
}

TEST(CourseView, KeysLeftOutByStageAndPutInByHand) {
    const auto& steps = polishSteps();
    CourseState state;
    state.joinedSteps = 1;
    CourseKeyChoice choice;
    choice.forcedIn = "1;";
    leaveOutStage(choice, steps, CourseStage::Symbols);
    // Left out wins over put in.
    EXPECT_EQ(includedKeys(state, steps, choice), "eiaonz1");
    choice.leftOut += "z";
    EXPECT_EQ(includedKeys(state, steps, choice), "eiaon1");
}

// Unlocking passes over a step whose keys are all left out; a step left out in part joins with
// the rest; a key put in by hand must reach the targets like the others.
TEST(CourseView, UnlockingPassesOverKeysLeftOut) {
    const std::vector<CourseStep> steps{{"abc", CourseStage::Letters},
                                        {"d", CourseStage::Letters},
                                        {"()", CourseStage::Symbols},
                                        {"f", CourseStage::Letters}};
    const struct {
        const char* leftOut;
        const char* forcedIn;
        bool joins;
        const char* included;
    } cases[] = {
        {"", "", true, "abcd()"},   {"()", "", true, "abcdf"}, {"(", "", true, "abcd)"},
        {"()f", "", false, "abcd"}, {"", "x", false, "abcdx"}, // x put in, never typed: the gate
                                                               // stays shut
    };
    for (const auto& c : cases) {
        CourseState state;
        state.joinedSteps = 2;
        for (char key : std::string("abcd"))
            addKeyLesson(state.keys[std::uint8_t(key)], 10, 0, 10, 10 * 200, 0);
        const CourseKeyChoice choice{c.forcedIn, c.leftOut};
        EXPECT_EQ(advance(state, steps, {}, choice), c.joins) << c.leftOut << c.forcedIn;
        EXPECT_EQ(includedKeys(state, steps, choice), c.included) << c.leftOut << c.forcedIn;
        // The new key has no samples: nothing more joins before it is practised.
        EXPECT_FALSE(advance(state, steps, {}, choice));
    }
}
} // namespace
