// The punctuation and capitals variants of lessons 3, 6 and 8.
#include "generation/LessonVariants.h"
#include "ListEntries.h"
#include "generation/WordLine.h"
#include "platform/Random.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Without candidates the mark is the only word: n = 1 / 3 = 0, so it stays single, and every
// line is thirty marks.
TEST(AddPunctuationMark, AloneTheMarkFillsEveryLine) {
    randomSeed(1);
    const WordList marked = addPunctuationMark(WordList(), ';');
    EXPECT_EQ(entries(marked), std::vector<std::string>{";"});
    std::string thirty = ";";
    for (int i = 1; i < 30; ++i)
        thirty += " ;";
    ASSERT_EQ(thirty.size(), 59u);
    for (const std::string& line : makeWordLines(marked, 6))
        EXPECT_EQ(line, thirty);
}

// Two words and the mark: 3 / 3 = one draw, so exactly one of the three gets one more mark.
TEST(AddPunctuationMark, TwoWordsAndTheMarkGetExactlyOneMore) {
    const std::vector<std::string> plain{"babia", "owi", ","};
    for (int seed = 1; seed <= 30; ++seed) {
        randomSeed(std::uint32_t(seed));
        const std::vector<std::string> marked =
            entries(addPunctuationMark(listOf({"babia", "owi"}), ','));
        ASSERT_EQ(marked.size(), 3u);
        int changed = 0;
        for (std::size_t i = 0; i < 3; ++i)
            if (marked[i] != plain[i]) {
                EXPECT_EQ(marked[i], plain[i] + ",");
                ++changed;
            }
        EXPECT_EQ(changed, 1) << "seed " << seed;
    }
}

// A third of the entries (the mark included) are drawn, independently: the marks appended add
// up to that number, and an entry may get two.
TEST(AddPunctuationMark, AppendsAThirdOfTheCountInMarks) {
    std::vector<std::string> words;
    for (int i = 0; i < 59; ++i)
        words.push_back(std::string(std::size_t(i % 7 + 1), char('a' + i % 26)));
    bool twice = false;
    for (int seed = 1; seed <= 20; ++seed) {
        randomSeed(std::uint32_t(seed));
        const std::vector<std::string> marked = entries(addPunctuationMark(listOf(words), ';'));
        ASSERT_EQ(marked.size(), 60u);
        std::size_t added = 0;
        for (std::size_t i = 0; i < marked.size(); ++i) {
            const std::string base = i < words.size() ? words[i] : ";";
            ASSERT_EQ(marked[i].rfind(base, 0), 0u);
            const std::string tail = marked[i].substr(base.size());
            EXPECT_EQ(tail, std::string(tail.size(), ';'));
            added += tail.size();
            twice = twice || tail.size() >= 2;
        }
        EXPECT_EQ(added, 20u);
    }
    EXPECT_TRUE(twice);
}

TEST(CapitaliseFirstLetters, OnlyFirstLettersAToZBecomeCapitals) {
    // "\xbf" is ż in Windows-1250: not a letter a-z, so it stays.
    const std::vector<std::string> words{"kiedy",
                                         "Kiedy",
                                         "abcDef",
                                         ";x",
                                         "\xbf"
                                         "aba",
                                         "q"};
    bool someChanged = false;
    for (int seed = 1; seed <= 40; ++seed) {
        randomSeed(std::uint32_t(seed));
        WordList list = listOf(words);
        capitaliseFirstLetters(list);
        const std::vector<std::string> after = entries(list);
        ASSERT_EQ(after.size(), words.size());
        for (std::size_t i = 0; i < words.size(); ++i) {
            std::string upper = words[i];
            if (upper[0] >= 'a' && upper[0] <= 'z')
                upper[0] = char(upper[0] - 'a' + 'A');
            EXPECT_TRUE(after[i] == words[i] || after[i] == upper) << after[i];
            someChanged = someChanged || after[i] != words[i];
        }
        EXPECT_EQ(after[1], "Kiedy");
        EXPECT_EQ(after[4], "\xbf"
                            "aba");
    }
    EXPECT_TRUE(someChanged);
}

// As many draws as entries, with repeats: about 1 - 1/e of the entries are capitalised.
TEST(CapitaliseFirstLetters, DrawsAsManyTimesAsThereAreEntries) {
    std::vector<std::string> words(3000, "word");
    randomSeed(99);
    WordList list = listOf(words);
    capitaliseFirstLetters(list);
    int capitalised = 0;
    for (const std::string& e : entries(list))
        capitalised += e == "Word";
    EXPECT_GT(capitalised, 1700);
    EXPECT_LT(capitalised, 2100);
    WordList none;
    capitaliseFirstLetters(none);
    EXPECT_TRUE(none.empty());
}
} // namespace
