// The state as text: it reads back as the same state, and damaged text is refused whole.
#include "course/CourseStateText.h"
#include "CourseFixture.h"

#include <gtest/gtest.h>

namespace {
// One key with a time, one typed only wrongly, on an English course.
CourseState smallState() {
    // The state has three lessons done and two joined steps, within the ten steps the tests pass
    // when reading. The second key has samples and an accuracy but no time, best or recent
    // samples, and the reader accepts it: the good text must read back.
    CourseState state;
    state.language = CourseLanguage::English;
    state.joinedSteps = 2;
    state.lessonsDone = 3;
    state.practisedMs = 5000;
    KeyStats& a = state.keys['a'];
    a.samples = 2;
    a.smoothedMs = 300;
    a.smoothedAccuracy = 0.9;
    a.bestMs = 300;
    // The last recent sample equals smoothedMs, and bestMs is no slower than it. The damaged cases
    // break each of these on purpose.
    a.recent = {{320, 1000}, {300, 2000}};
    state.keys[0xB3].samples = 1; // ł, never timed
    state.keys[0xB3].smoothedAccuracy = 0.5;
    return state;
}

TEST(CourseStateText, RoundTrips) {
    CourseState rich;
    // Forty folded lessons, 61 seconds apart, on the same seven keys with values that change with
    // i, give a state with many keys and full sample lists. Every fold must be accepted.
    for (int i = 0; i < 40; ++i) {
        CourseLessonResult lesson;
        for (char c : cp("abcęł;(")) {
            lesson.keys[std::uint8_t(c)] = {std::uint32_t(10 + i),
                                            std::uint32_t(i % 3),
                                            std::uint32_t(9 + i),
                                            std::uint64_t(3001 + 37 * i),
                                            {}};
        }
        lesson.endedAtMs = 1'760'000'000'000 + i * 61'000;
        lesson.elapsedMs = 20'000 + i;
        ASSERT_TRUE(foldLesson(rich, lesson));
    }
    rich.joinedSteps = 7;
    // The empty state, the hand-built one and the folded one must each compare equal to themselves
    // after being written and read with a step count of ten.
    for (const CourseState& state : {CourseState{}, smallState(), rich}) {
        const QString text = courseStateText(state);
        EXPECT_EQ(courseStateFromText(text, 10), state) << text.toStdString();
    }
}

TEST(CourseStateText, DamagedTextIsRefused) {
    const QString good = courseStateText(smallState());
    ASSERT_TRUE(courseStateFromText(good, 10));
    // The piece to replace must be present, so a case cannot be refused merely because the text
    // was left unchanged.
    const auto replaced = [&](const char* from, const char* to) {
        QString text = good;
        EXPECT_TRUE(text.contains(QString::fromUtf8(from))) << from;
        return text.replace(QString::fromUtf8(from), QString::fromUtf8(to));
    };
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"empty", ""},
        {"not JSON", "kurs"},
        {"cut short", good.left(good.size() / 2)},
        {"an array", "[]"},
        {"NaN", replaced("\"timeMs\":300", "\"timeMs\":NaN")},
        {"infinite", replaced("\"timeMs\":300", "\"timeMs\":1e999")},
        {"another format", replaced("\"format\":1", "\"format\":2")},
        {"unknown language", replaced("\"language\":\"en\"", "\"language\":\"de\"")},
        {"step count past the end", replaced("\"joinedSteps\":2", "\"joinedSteps\":11")},
        {"negative step count", replaced("\"joinedSteps\":2", "\"joinedSteps\":-1")},
        {"fractional step count", replaced("\"joinedSteps\":2", "\"joinedSteps\":1.5")},
        {"step count as text", replaced("\"joinedSteps\":2", "\"joinedSteps\":\"2\"")},
        {"negative lessons", replaced("\"lessonsDone\":3", "\"lessonsDone\":-3")},
        {"negative time practised", replaced("\"practisedMs\":5000", "\"practisedMs\":-5000")},
        {"no keys", replaced("\"keys\":[", "\"keyz\":[")},
        {"the space as a key", replaced("\"key\":97", "\"key\":32")},
        {"a key past a byte", replaced("\"key\":97", "\"key\":256")},
        {"a key twice", replaced("\"key\":97", "\"key\":179")},
        {"no samples", replaced("\"samples\":2", "\"samples\":0")},
        {"more samples than lessons", replaced("\"samples\":2", "\"samples\":4")},
        {"negative time", replaced("\"timeMs\":300", "\"timeMs\":-300")},
        {"accuracy above 1", replaced("\"accuracy\":0.9", "\"accuracy\":1.5")},
        {"best slower than now", replaced("\"bestMs\":300", "\"bestMs\":310")},
        {"no best with a time", replaced("\"bestMs\":300", "\"bestMs\":0")},
        {"last sample not the time", replaced("[300,2000]", "[305,2000]")},
        {"a sample of three", replaced("[300,2000]", "[300,2000,1]")},
        {"a sample of no time", replaced("[320,1000]", "[0,1000]")},
        {"a sample before the epoch", replaced("[320,1000]", "[320,-1000]")},
        {"samples without a time", replaced("\"recent\":[]", "\"recent\":[[300,1]]")},
    };
    // Each case breaks one rule. "A key twice" turns 97 into 179, the value of the second key
    // 0xB3, so two entries share a key. "More samples than lessons" gives 4 against lessonsDone 3.
    // "Step count past the end" gives 11 against the 10 passed in.
    for (const auto& c : cases)
        EXPECT_EQ(courseStateFromText(c.text, 10), std::nullopt)
            << c.name << ": " << c.text.toStdString();
}

TEST(CourseStateText, KeepsNoMoreThanThirtySamples) {
    CourseState state;
    for (int i = 0; i < 31; ++i)
        addKeyLesson(state.keys['a'], 5, 0, 5, 1000, i);
    // lessonsDone matches the 31 lessons, since text whose samples outnumber the lessons is
    // refused.
    state.lessonsDone = 31;
    const QString text = courseStateText(state);
    ASSERT_TRUE(courseStateFromText(text, 1));
    // One sample more, by hand: damage.
    QString longer = text;
    // The extra sample goes at the front, so the last sample still equals the time and only the
    // length of the list changes.
    longer.replace("\"recent\":[", "\"recent\":[[200,0],");
    EXPECT_EQ(courseStateFromText(longer, 1), std::nullopt);
}
} // namespace
