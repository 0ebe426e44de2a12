// Lesson text: only included characters, the focused key in every word or token, lines of at
// most 60 characters, in every stage of the course.
#include "CourseFixture.h"
#include "course/CourseItems.h"
#include "course/CourseTokens.h"
#include "datafiles/ByteSet.h"
#include "platform/Random.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {
// Returns the index of the first step whose keys include `key`. A key in no step fails the test
// and falls back to step 0.
std::size_t stepOf(char key) {
    const auto& steps = polishSteps();
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].keys.find(key) != std::string::npos)
            return i;
    ADD_FAILURE() << "no step holds " << int(std::uint8_t(key));
    return 0;
}

// The course up to and including the step of `upTo`, every key at the targets but `focus`,
// which has no samples and so is the focus.
CourseState preparedState(char upTo, char focus) {
    CourseState state;
    // joinedSteps is a count of steps, so the step holding `upTo` is included by adding one to its
    // index.
    state.joinedSteps = int(stepOf(upTo)) + 1;
    for (std::size_t i = 0; i < std::size_t(state.joinedSteps); ++i)
        for (char k : polishSteps()[i].keys)
            if (k != focus)
                addKeyLesson(state.keys[std::uint8_t(k)], 50, 0, 50, 50 * 200, 0);
    state.lessonsDone = 1;
    return state;
}

bool holds(const std::string& item, char key) {
    return item.find(key) != std::string::npos;
}

TEST(CourseLesson, EveryStageKeepsToIncludedKeysAndTheFocus) {
    const struct {
        const char* key;  // the focus, UTF-8
        const char* upTo; // the last key joined
        bool startsWords; // a capital: each word starts with it
    } cases[] = {
        {"ł", "ł", false},
        {"z", "z", false},
        {"E", "E", true},
        {"Ł", "Ł", true},
        {"1", "1", false},
        {"0", "0", false},
        {")", ")", false},
        {";", ";", false},
        {"\\", "\\", false},
        {"`", "`", false},
        {"\"", "\"", false},
        {"}", "}", false},
        // A letter with its capital among the keys: the capital must not take its place.
        {"ł", "Ł", false},
        {"e", "`", false},
        {"5", "`", false},
    };
    const auto& steps = polishSteps();
    for (const auto& c : cases) {
        const char key = cp(c.key)[0];
        const CourseState state = preparedState(cp(c.upTo)[0], key);
        const std::string keys = includedKeys(state, steps, {});
        const ByteSet included(keys);
        // Each seed is set just before the lesson and again before the items, so every run of each
        // case is repeatable.
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            randomSeed(seed);
            const CourseLessonText lesson = makeCourseLesson(state, shippedWords(), steps, {}, {});
            ASSERT_EQ(lesson.focused, key) << c.key;
            ASSERT_EQ(lesson.lines.size(), 6u) << c.key;
            for (const std::string& line : lesson.lines) {
                EXPECT_LE(line.size(), 60u) << c.key;
                // Every character must be an included key or a space. The spaces may only separate
                // items: none doubled, none leading and none trailing.
                EXPECT_TRUE(ByteSet(keys + " ").containsAll(line)) << c.key << ": " << line;
                EXPECT_EQ(line.find("  "), std::string::npos) << line;
                EXPECT_FALSE(line.empty() || line.front() == ' ' || line.back() == ' ') << line;
            }
            randomSeed(seed);
            CourseItems items(included, key, shippedWords());
            EXPECT_TRUE(items.everyItemHoldsFocus()) << c.key;
            for (int i = 0; i < 300; ++i) {
                const std::string item = items.next();
                EXPECT_TRUE(holds(item, key)) << c.key << ": " << item;
                EXPECT_TRUE(ByteSet(keys + " ").containsAll(item)) << c.key << ": " << item;
                if (c.startsWords) {
                    // With a capital as the focus, each item must start with it rather than merely
                    // contain it.
                    EXPECT_EQ(item[0], key) << item;
                }
            }
        }
    }
}

// Tokens are built the way code is typed: words and numbers around the symbols.
TEST(CourseLesson, TokensUseOnlyPatternsOfIncludedSymbols) {
    std::vector<std::string_view> words{"ala", "kot"};
    const struct {
        const char* included;
        char focus;
        std::vector<std::string_view> patterns;
    } cases[] = {
        {"akolt1", '1', {"N", "W N"}}, {"akolt12()", '(', {"(W)", "W(W)", "W(N)"}},
        {"akolt;", ';', {"W;"}},       {"akolt=", '=', {}},
        {"akolt=;", '=', {"W = W;"}},  {"akolt0=;", '=', {"W = W;", "W = N;", "W == N"}},
    };
    for (const auto& c : cases) {
        const ByteSet included(c.included);
        EXPECT_EQ(usableTokenPatterns(c.focus, included), c.patterns) << c.included;
        for (std::uint32_t seed = 1; seed <= 30; ++seed) {
            randomSeed(seed);
            const std::string token = makeCourseToken(c.focus, included, words);
            EXPECT_TRUE(holds(token, c.focus)) << token;
            EXPECT_TRUE(ByteSet(std::string(c.included) + " ").containsAll(token)) << token;
        }
    }
}

// A small list shows the fallbacks: too few words with the focused key, none at all, and the
// dictionary making up for the ranked list.
TEST(CourseLesson, FewWordsWithTheFocusedKeyStillBringItOften) {
    std::vector<std::string> plain;
    for (const char* w : {"ab", "ba", "abc", "cab", "bac", "aa", "bb", "cc", "acab", "baca"})
        plain.push_back(w);
    // Builds n extra words of `prefix`, then 1 to 3 a's and a growing run of b's. For example, i =
    // 4 gives prefix + "aa" + "bb".
    const auto withF = [&](int n, const char* prefix) {
        std::vector<std::string> words = plain;
        for (int i = 0; i < n; ++i)
            words.push_back(prefix + std::string(std::size_t(i % 3 + 1), 'a') +
                            std::string(std::size_t(i / 3 + 1), 'b'));
        return words;
    };
    const struct {
        const char* name;
        std::vector<std::string> ranked, dictionary;
        bool allHoldF;
    } cases[] = {
        {"three words with f", withF(3, "f"), {}, false},
        {"no word with f", plain, plain, false},
        {"the dictionary makes up the rest", withF(3, "f"), withF(20, "cf"), true},
        {"words with a key left out never come", withF(20, "gf"), {}, false},
    };
    const ByteSet included("abcf");
    for (const auto& c : cases) {
        const CourseWords words{listOf(c.ranked), listOf(c.dictionary)};
        randomSeed(7);
        CourseItems items(included, 'f', words);
        EXPECT_EQ(items.everyItemHoldsFocus(), c.allHoldF) << c.name;
        int withFocus = 0;
        for (int i = 0; i < 100; ++i) {
            const std::string item = items.next();
            EXPECT_TRUE(included.containsAll(item)) << c.name << ": " << item;
            EXPECT_GE(item.size(), 2u) << c.name;
            withFocus += holds(item, 'f');
        }
        // Out of 100 items, all must hold the focus when every item does. Otherwise at least 50
        // must.
        EXPECT_GE(withFocus, c.allHoldF ? 100 : 50) << c.name;
    }
}

TEST(CourseLesson, CommonWordsComeFirst) {
    // 400 fitting words: the pool keeps the 300 most common, so the last 100 never come.
    std::vector<std::string> ranked;
    for (int i = 0; i < 400; ++i)
        ranked.push_back("a" + std::to_string(i));
    const CourseWords words{listOf(ranked), {}};
    CourseItems items(ByteSet("a0123456789"), 'a', words);
    int front = 0;
    for (int i = 0; i < 500; ++i) {
        const std::string item = items.next();
        const int rank = std::stoi(item.substr(1));
        // Only the 300 highest ranks may appear. More than 300 of the 500 items must come from the
        // top 150, so drawing leans to the common words.
        ASSERT_LT(rank, 300) << item;
        front += rank < 150;
    }
    EXPECT_GT(front, 300);
}

TEST(CourseLesson, LinesArePackedInOrderUpToTheLength) {
    const std::vector<std::string> items{"aaaa", "bb", "ccccccc", "dd", std::string(12, 'x'), "e"};
    std::size_t next = 0;
    // Lines are at most 10 characters, and 3 of them are made. "ccccccc dd" fills exactly 10. The
    // 12-character item fits no line and is dropped, and the third line stops at "e aaaa bb" (9),
    // since adding " ccccccc" would pass the limit.
    const auto lines = packCourseLines([&] { return items[next++ % items.size()]; }, 3, 10);
    EXPECT_EQ(lines, (std::vector<std::string>{"aaaa bb", "ccccccc dd", "e aaaa bb"}));
}

TEST(CourseLesson, CaptionNamesTheLessonAboutToStart) {
    CourseState state;
    // The caption numbers the lesson about to start, lessonsDone + 1, so 11 lessons done gives
    // lesson 12.
    EXPECT_EQ(courseLessonCaption(state), QStringLiteral("Kurs: lekcja 1"));
    state.lessonsDone = 11;
    EXPECT_EQ(courseLessonCaption(state), QStringLiteral("Kurs: lekcja 12"));
}
} // namespace
