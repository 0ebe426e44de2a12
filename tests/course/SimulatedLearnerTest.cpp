// A simulated learner taken through the course: unlocking, the accuracy gate, the focus, and
// the state rebuilt by replaying the lessons.
#include "CourseFixture.h"
#include "course/CourseStateText.h"
#include "datafiles/ByteSet.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

namespace {
constexpr std::int64_t minute = 60'000;

struct CourseRun {
    SimulatedLearner learner;
    CourseTargets targets;
    CourseKeyChoice choice;
    CourseState state;
    std::vector<CourseLessonResult> lessons;
    std::vector<std::optional<char>> focus; // of each lesson
    std::vector<std::string> joinedAfter;   // the included keys after each lesson was asked for

    // Lessons asked for, typed and folded as the window does it.
    void practise(int count) {
        const auto& steps = polishSteps();
        for (int i = 0; i < count; ++i) {
            randomSeed(std::uint32_t(1000 + lessons.size()));
            advance(state, steps, targets, choice);
            joinedAfter.push_back(includedKeys(state, steps, choice));
            const CourseLessonText text =
                makeCourseLesson(state, shippedWords(), steps, targets, choice);
            ASSERT_FALSE(text.lines.empty());
            focus.push_back(text.focused);
            lessons.push_back(learner.type(text.lines, std::int64_t(lessons.size()) * minute));
            foldLesson(state, lessons.back());
        }
    }
};

TEST(SimulatedLearner, KeysJoinOneStepALessonInCourseOrder) {
    CourseRun run;
    run.practise(100);
    const auto& steps = polishSteps();
    // The first six at once, then never more than one step per lesson, always the next one.
    EXPECT_EQ(run.joinedAfter[0], "eiaonz");
    for (std::size_t i = 1; i < run.joinedAfter.size(); ++i) {
        const std::string& before = run.joinedAfter[i - 1];
        const std::string& now = run.joinedAfter[i];
        ASSERT_EQ(now.substr(0, before.size()), before) << i;
        ASSERT_LE(now.size(), before.size() + 2) << i;
    }
    std::string expected;
    for (int s = 0; s < run.state.joinedSteps; ++s)
        expected += steps[std::size_t(s)].keys;
    EXPECT_EQ(run.joinedAfter.back(), expected);
    // A fast, accurate learner gets well into the letters, ł after l among them.
    const std::string& reached = run.joinedAfter.back();
    ASSERT_NE(reached.find(cp("ł")), std::string::npos) << run.state.joinedSteps;
    EXPECT_LT(reached.find('l'), reached.find(cp("ł")));
    // A key just joined has no samples and is the focus of the next lesson.
    for (std::size_t i = 1; i < run.joinedAfter.size(); ++i) {
        if (run.joinedAfter[i].size() > run.joinedAfter[i - 1].size()) {
            EXPECT_EQ(run.focus[i], run.joinedAfter[i].back()) << i;
        }
    }
}

TEST(SimulatedLearner, AnInaccurateKeyBlocksUnlockingAlthoughFast) {
    CourseRun run;
    run.learner.inaccurate = "a";
    run.practise(40);
    EXPECT_EQ(run.state.joinedSteps, 1);
    const KeyStats& a = run.state.keys.at('a');
    EXPECT_GE(keyConfidence(a, run.targets), 1);
    EXPECT_LT(a.smoothedAccuracy, 0.95);
    // Once the learner's accuracy is allowed for, the same state unlocks.
    CourseTargets lenient = run.targets;
    lenient.accuracyPercent = 75;
    EXPECT_TRUE(unlockAllowed(run.state, polishSteps(), lenient, run.choice));
    // And the inaccurate key is the focus: the others are fast and right.
    EXPECT_EQ(run.focus.back(), 'a');
}

TEST(SimulatedLearner, ASlowKeyIsTheFocusAndHoldsTheCourse) {
    CourseRun run;
    run.learner.slow = "o";
    run.practise(30);
    EXPECT_EQ(run.state.joinedSteps, 1);
    for (std::size_t i = 10; i < run.focus.size(); ++i)
        EXPECT_EQ(run.focus[i], 'o') << i;
    // Leaving the slow key out lets the course go on without it.
    run.choice.leftOut = "o";
    run.practise(5);
    EXPECT_GT(run.state.joinedSteps, 1);
    EXPECT_EQ(run.joinedAfter.back().find('o'), std::string::npos);
}

TEST(SimulatedLearner, EveryWordOfALessonHoldsTheFocusedKey) {
    CourseRun run;
    run.practise(40);
    const auto& steps = polishSteps();
    for (int i = 0; i < 10; ++i) {
        randomSeed(std::uint32_t(i));
        const CourseLessonText text =
            makeCourseLesson(run.state, shippedWords(), steps, run.targets, run.choice);
        ASSERT_TRUE(text.focused);
        const ByteSet included(includedKeys(run.state, steps, run.choice) + " ");
        ASSERT_EQ(text.lines.size(), 6u);
        for (const std::string& line : text.lines) {
            EXPECT_LE(line.size(), 60u);
            EXPECT_TRUE(included.containsAll(line)) << line;
            for (const std::string& word : wordsOf(line)) {
                EXPECT_GE(word.size(), 2u) << line;
                EXPECT_NE(word.find(*text.focused), std::string::npos) << word;
            }
        }
    }
}

TEST(SimulatedLearner, ReplayingTheStoredLessonsRebuildsTheLiveState) {
    CourseRun run;
    run.learner.inaccurate = "t";
    run.practise(50);
    // A too-short lesson among them changes nothing, live or replayed.
    CourseLessonResult tooShort;
    tooShort.keys['e'].hits = 5;
    tooShort.elapsedMs = 999;
    advance(run.state, polishSteps(), run.targets, run.choice);
    foldLesson(run.state, tooShort);
    run.lessons.push_back(tooShort);
    const CourseState rebuilt =
        replayCourse(CourseLanguage::Polish, run.lessons, polishSteps(), run.targets, run.choice);
    EXPECT_EQ(rebuilt, run.state);
    EXPECT_EQ(rebuilt.lessonsDone, 50);
    // And the text of the live state reads back as the same state.
    EXPECT_EQ(courseStateFromText(courseStateText(run.state), polishSteps().size()), run.state);
}
} // namespace
