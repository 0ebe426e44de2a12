// Folding one lesson into the course: which lessons count, and the smoothing of each key.
#include "CourseFixture.h"

#include <gtest/gtest.h>

namespace {
// A lesson of `keys`, each typed `n` times right in `ms` ms a stroke.
CourseLessonResult lessonOf(const std::string& keys, std::uint32_t n, double ms,
                            std::int64_t at = 1'000'000) {
    // Only the keys named in `keys` get counts: each gets `n` hits and `n` timed strokes and no
    // misses, and any other key stays all zero.
    CourseLessonResult lesson;
    for (char c : keys) {
        KeyCount& k = lesson.keys[std::uint8_t(c)];
        k.hits = n;
        k.timed = n;
        // The time is `ms` per stroke over `n` strokes, cut to whole milliseconds, so 10 strokes
        // at 200 ms give 2000.
        k.timeMs = std::uint64_t(ms * n);
    }
    lesson.endedAtMs = at;
    // The elapsed time covers every key in `keys`, space included, so "a b" typed 7 times at 200
    // ms gives 3 * 7 * 200 = 4200.
    lesson.elapsedMs = std::int64_t(keys.size() * n * ms);
    return lesson;
}

// A lesson counts once it has 20 characters and 3 distinct keys, and misses count as typed: 7 + 7
// + 5 hits is 19 and is refused, while 7 + 7 + 6 misses is 20 and counts.
TEST(CourseFold, ALessonTooShortOrTooSameChangesNothing) {
    const struct {
        const char* name;
        CourseLessonResult lesson;
        bool counts;
    } cases[] = {
        {"19 characters, 3 keys",
         [] {
             auto l = lessonOf("ab", 7, 200);
             l.keys['c'].hits = 5;
             return l;
         }(),
         false},
        {"20 characters, 2 keys", lessonOf("ab", 10, 200), false},
        {"20 characters, 3 keys",
         [] {
             auto l = lessonOf("ab", 7, 200);
             l.keys['c'].misses = 6;
             return l;
         }(),
         true},
        {"spaces count as typed", lessonOf("a b", 7, 200), true},
        {"nothing typed", CourseLessonResult{}, false},
    };
    for (const auto& c : cases) {
        CourseState state;
        state.joinedSteps = 2;
        // Folding a valid lesson first gives the state real contents, so comparing it with
        // `before` shows that a refused lesson leaves the keys and counters untouched.
        foldLesson(state, lessonOf("xyz", 10, 300));
        const CourseState before = state;
        EXPECT_EQ(foldLesson(state, c.lesson), c.counts) << c.name;
        if (c.counts) {
            EXPECT_EQ(state.lessonsDone, before.lessonsDone + 1) << c.name;
        } else {
            // The whole state must compare equal, so a refused lesson may not even add empty
            // entries for its keys.
            EXPECT_EQ(state, before) << c.name;
        }
    }
}

TEST(CourseFold, SmoothsTimeAndAccuracyFromTheFirstLessonAsItIs) {
    CourseState state;
    // The first lesson is taken as it is rather than blended with zero, so its key starts at
    // exactly 400 ms and full accuracy.
    ASSERT_TRUE(foldLesson(state, lessonOf("abc", 10, 400, 1000)));
    const KeyStats& a = state.keys.at('a');
    EXPECT_DOUBLE_EQ(a.smoothedMs, 400);
    EXPECT_DOUBLE_EQ(a.smoothedAccuracy, 1);
    EXPECT_EQ(a.samples, 1);

    auto second = lessonOf("abc", 10, 200, 2000);
    second.keys['a'].misses = 10; // half right
    ASSERT_TRUE(foldLesson(state, second));
    // Each later lesson moves the value a tenth of the way: 400 + 0.1 * (200 - 400) = 380 ms. With
    // 10 hits and 10 misses the accuracy is 0.5, giving 1 + 0.1 * (0.5 - 1) = 0.95.
    EXPECT_DOUBLE_EQ(a.smoothedMs, 400 + 0.1 * (200 - 400));
    EXPECT_DOUBLE_EQ(a.smoothedAccuracy, 1 + 0.1 * (0.5 - 1));
    // The best time is the best smoothed time (380), not the raw 200 ms of the lesson.
    EXPECT_DOUBLE_EQ(a.bestMs, 380);
    EXPECT_EQ(a.samples, 2);
    EXPECT_EQ(a.recent, (std::vector<KeySample>{{400, 1000}, {380, 2000}}));

    // Slower again: the best stays.
    ASSERT_TRUE(foldLesson(state, lessonOf("abc", 10, 800, 3000)));
    EXPECT_DOUBLE_EQ(a.smoothedMs, 380 + 0.1 * (800 - 380));
    EXPECT_DOUBLE_EQ(a.bestMs, 380);
    EXPECT_EQ(state.lessonsDone, 3);
    // practisedMs adds each lesson's elapsed time: 3 keys * 10 strokes at 400, 200 and 800 ms.
    EXPECT_EQ(state.practisedMs, 12000 + 6000 + 24000);
}

// Only timed strokes give a time; a key typed only wrongly keeps its time and loses accuracy.
TEST(CourseFold, AKeyWithoutTimedStrokesKeepsItsTime) {
    CourseState state;
    ASSERT_TRUE(foldLesson(state, lessonOf("abc", 10, 300)));
    auto lesson = lessonOf("bc", 10, 300);
    lesson.keys['a'].misses = 4;
    // 'a' has 4 misses and no hits here, so its lesson accuracy is 0, and the smoothed value is 1
    // + 0.1 * (0 - 1) = 0.9.
    ASSERT_TRUE(foldLesson(state, lesson));
    const KeyStats& a = state.keys.at('a');
    EXPECT_DOUBLE_EQ(a.smoothedMs, 300);
    EXPECT_DOUBLE_EQ(a.smoothedAccuracy, 0.9);
    EXPECT_EQ(a.samples, 2);
    // The lesson adds a sample but no entry to `recent`, because `recent` only takes lessons with
    // timed strokes.
    EXPECT_EQ(a.recent.size(), 1u);
    // A key never timed has no speed and no confidence.
    auto wrongOnly = lessonOf("bc", 10, 300);
    wrongOnly.keys['q'].misses = 3;
    ASSERT_TRUE(foldLesson(state, wrongOnly));
    EXPECT_FALSE(state.keys.at('q').timed());
    EXPECT_EQ(keyConfidence(state.keys.at('q'), {}), 0);
}

TEST(CourseFold, KeepsTheLastThirtySamplesAndLeavesSpacesOut) {
    CourseState state;
    for (int i = 0; i < 35; ++i)
        ASSERT_TRUE(foldLesson(state, lessonOf("a b", 10, 300, i)));
    const KeyStats& a = state.keys.at('a');
    EXPECT_EQ(a.samples, 35);
    ASSERT_EQ(a.recent.size(), 30u);
    EXPECT_EQ(a.recent.front().atMs, 5);
    EXPECT_EQ(a.recent.back().atMs, 34);
    EXPECT_FALSE(state.keys.count(' '));
}

TEST(CourseFold, ConfidenceIsTargetTimeOverSmoothedTime) {
    KeyStats stats;
    // The arguments are 10 hits, 0 misses and 10 timed strokes in 2400 ms, ending at 0. That is
    // 240 ms a stroke, which is 60000 / 240 = 250 CPM. A 125 CPM target means 480 ms a stroke,
    // giving a confidence of 480 / 240 = 2.
    addKeyLesson(stats, 10, 0, 10, 10 * 240, 0); // 250 CPM
    EXPECT_DOUBLE_EQ(keyConfidence(stats, {250, 95}), 1);
    EXPECT_DOUBLE_EQ(keyConfidence(stats, {125, 95}), 2);
    EXPECT_DOUBLE_EQ(keyConfidence(stats, {500, 95}), 0.5);
}

TEST(CourseFold, FromTheExerciseTally) {
    KeyTally tally;
    // Each call takes the expected key, the typed key and an optional stroke time. Only the timed
    // stroke adds to `timed`, and a wrong key counts as a miss on the expected key.
    tally.add('a', 'a', std::nullopt);
    tally.add('b', 'b', 200);
    tally.add('b', 'x', std::nullopt);
    const CourseLessonResult lesson = courseLessonResult(tally, 77, 5000);
    EXPECT_EQ(lesson.keys['a'].hits, 1u);
    EXPECT_EQ(lesson.keys['a'].timed, 0u);
    EXPECT_EQ(lesson.keys['b'].hits, 1u);
    EXPECT_EQ(lesson.keys['b'].misses, 1u);
    EXPECT_EQ(lesson.keys['b'].timed, 1u);
    EXPECT_EQ(lesson.keys['b'].timeMs, 200u);
    EXPECT_EQ(lesson.endedAtMs, 77);
    EXPECT_EQ(lesson.elapsedMs, 5000);
}
} // namespace
