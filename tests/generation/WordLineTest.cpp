// Line building: every rule checked over many seeds of the program's generator.
#include "generation/WordLine.h"
#include "ListEntries.h"
#include "platform/Random.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {
// One line for each of many seeds.
std::vector<std::string> linesOverSeeds(const std::vector<std::string>& words, int seeds = 400) {
    const WordList list = listOf(words);
    std::vector<std::string> lines;
    for (int seed = 1; seed <= seeds; ++seed) {
        randomSeed(std::uint32_t(seed));
        lines.push_back(makeWordLine(list, 60));
    }
    return lines;
}

const std::string w55(55, 'w'), w60(60, 's'), w61(61, 'l');

TEST(MakeWordLine, NothingToDrawGivesAnEmptyLine) {
    EXPECT_EQ(makeWordLine(WordList(), 60), "");
    EXPECT_EQ(makeWordLine(listOf({"abc"}), 0), "");
    EXPECT_EQ(makeWordLine(std::vector<std::string>{}, 60), "");
    for (const std::string& line : linesOverSeeds({w61, w61 + "x"}, 20))
        EXPECT_EQ(line, "");
}

TEST(MakeWordLine, ASixtyCharacterWordStandsAlone) {
    for (const std::string& line : linesOverSeeds({w60, w61}, 50))
        EXPECT_EQ(line, w60);
}

// 55 characters leave room for a space and 4 more: "abcd" fits, "abcde" does not.
TEST(MakeWordLine, FiftyFiveCharactersTakeAWordOfAtMostFour) {
    std::set<std::string> afterW55;
    for (const std::string& line : linesOverSeeds({w55, "abcd", "abcde", w61})) {
        EXPECT_LE(line.size(), 60u);
        if (line.rfind(w55, 0) == 0)
            afterW55.insert(line);
    }
    EXPECT_EQ(afterW55, (std::set<std::string>{w55, w55 + " abcd"}));
}

// A line starting with the long word stops at the first drawn word that does not fit, although
// "ab" would: it then stands alone as often as not.
TEST(MakeWordLine, StopsAtTheFirstWordThatDoesNotFit) {
    int alone = 0, withAb = 0;
    for (const std::string& line : linesOverSeeds({w55, "abcdef", "ab"})) {
        if (line == w55)
            ++alone;
        else if (line == w55 + " ab")
            ++withAb;
        else
            EXPECT_NE(line.rfind(w55, 0), 0u) << line;
    }
    EXPECT_GT(alone, 20);
    EXPECT_GT(withAb, 20);
}

// From a start index whose entry and all after it are too long, the first word is the nearest
// fitting entry before it.
TEST(MakeWordLine, ScansDownwardWhenNothingFitsFromTheStartUp) {
    std::vector<std::string> words{"short", "tiny"};
    for (int i = 0; i < 8; ++i)
        words.push_back(w61 + std::string(std::size_t(i), 'x'));
    int shortFirst = 0, tinyFirst = 0;
    for (const std::string& line : linesOverSeeds(words)) {
        const std::string first = wordsOf(line).front();
        ASSERT_TRUE(first == "short" || first == "tiny") << line;
        (first == "short" ? shortFirst : tinyFirst)++;
    }
    // "short" only when the start index is 0 itself: about one start in ten.
    EXPECT_GT(shortFirst, 10);
    EXPECT_GT(tinyFirst, 6 * shortFirst);
}

TEST(MakeWordLine, NoLineIsLongerThanAllowedAndWordsAreWhole) {
    const std::vector<std::string> words{"a", "bb", "ccc", "dddddddddd", w55, w60, w61};
    const std::set<std::string> known(words.begin(), words.end());
    for (std::size_t maxLength : {std::size_t(5), std::size_t(13), std::size_t(60)})
        for (int seed = 1; seed <= 300; ++seed) {
            randomSeed(std::uint32_t(seed));
            const std::string line = makeWordLine(listOf(words), maxLength);
            ASSERT_LE(line.size(), maxLength);
            ASSERT_FALSE(line.empty());
            for (const std::string& word : wordsOf(line))
                ASSERT_TRUE(known.count(word)) << "'" << word << "' in '" << line << "'";
        }
}

TEST(MakeWordLine, TakesTokenListsAsWell) {
    randomSeed(7);
    const std::string line = makeWordLine(std::vector<std::string>{"12", "345"}, 60);
    EXPECT_GE(line.size(), 57u); // stopped by a word of at most 3
    for (const std::string& word : wordsOf(line))
        EXPECT_TRUE(word == "12" || word == "345");
}

// A list of 100000 entries in order: every word of a line, not only the first, can come from
// anywhere in it, past the 32768 entries a short draw reaches.
TEST(MakeWordLine, DrawsEveryWordFromTheWholeList) {
    std::vector<std::string> words;
    for (int i = 0; i < 100000; ++i)
        words.push_back(std::to_string(100000 + i));
    const WordList list = listOf(words);
    randomSeed(12345);
    int later = 0, following = 0;
    for (const std::string& line : makeWordLines(list, 12)) {
        const std::vector<std::string> inLine = wordsOf(line);
        for (std::size_t k = 1; k < inLine.size(); ++k, ++following)
            later += std::stoi(inLine[k]) - 100000 >= 32768;
    }
    ASSERT_GT(following, 60);
    // Two thirds of the list lie past entry 32768.
    EXPECT_GT(later, following / 2);
}

TEST(MakeWordLines, GivesTheCountAskedFor) {
    randomSeed(3);
    const std::vector<std::string> lines = makeWordLines(listOf({"ab", "cd"}), 6);
    ASSERT_EQ(lines.size(), 6u);
    for (const std::string& line : lines)
        EXPECT_EQ(line.size(), 59u); // 20 words of 2 and 19 spaces
}
} // namespace
