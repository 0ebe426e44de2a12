// The order keys join in: frequency from the ranked list, AltGr letters after their base key.
#include "CourseFixture.h"
#include "keyboard/PolishLetters.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {
std::string stageKeys(const std::vector<CourseStep>& steps, CourseStage stage) {
    std::string keys;
    for (const CourseStep& s : steps)
        if (s.stage == stage)
            keys += s.keys;
    return keys;
}

bool isAltGr(char c) {
    return findPolishLetter(lowerPolishLetters, {&c, 1}) != nullptr;
}

TEST(CourseKeys, PolishLettersFromTheShippedListWithAltGrLettersAfterTheirBase) {
    const auto& steps = polishSteps();
    ASSERT_FALSE(steps.empty());
    const std::string first = steps[0].keys;
    EXPECT_EQ(first, "eiaonz");
    const std::string letters = stageKeys(steps, CourseStage::Letters);
    EXPECT_EQ(letters, first + cp("tsmcyrdwjkplęubłgżśhąćófńvxźq"));
    // Every AltGr letter after the key it is typed on, ź after x.
    for (const PolishLetter& p : lowerPolishLetters)
        EXPECT_LT(letters.find(p.target[0]), letters.find(p.letter))
            << fromCp1250(std::string(1, p.letter)).toStdString();
    // After the first step, one key a step.
    for (std::size_t i = 1; i < steps.size(); ++i) {
        if (steps[i].stage != CourseStage::Symbols) {
            EXPECT_EQ(steps[i].keys.size(), 1u);
        }
    }
}

TEST(CourseKeys, CapitalsDigitsAndSymbolsFollowTheLetters) {
    const auto& steps = polishSteps();
    const std::string letters = stageKeys(steps, CourseStage::Letters);
    std::string capitals;
    for (char c : letters)
        capitals += courseCapital(c);
    EXPECT_EQ(stageKeys(steps, CourseStage::Capitals), capitals);
    EXPECT_EQ(stageKeys(steps, CourseStage::Digits), "1234567890");
    std::string symbols = stageKeys(steps, CourseStage::Symbols);
    std::sort(symbols.begin(), symbols.end());
    std::string wanted = "()[]{};:,.'\"=+-*/\\|&!?_#@$%^~`";
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(symbols, wanted);
    for (const char* pair : {"()", "[]", "{}"})
        EXPECT_NE(std::find(steps.begin(), steps.end(), CourseStep{pair, CourseStage::Symbols}),
                  steps.end())
            << pair;
    // Stages in order, never back.
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end(),
                               [](const auto& a, const auto& b) { return a.stage < b.stage; }));
}

TEST(CourseKeys, EnglishHasNoAltGrLetters) {
    const auto steps = courseSteps(shippedRanked(CourseLanguage::English), CourseLanguage::English);
    const std::string letters = stageKeys(steps, CourseStage::Letters);
    EXPECT_EQ(letters.substr(0, 6), "eotain");
    EXPECT_EQ(letters.size(), 26u);
    EXPECT_TRUE(std::none_of(letters.begin(), letters.end(), isAltGr));
}

// A list where ą and ł are the most frequent letters: they may not come among the first six,
// and each joins right after its base key's letter, which is rare here.
TEST(CourseKeys, AFrequentAltGrLetterWaitsForItsBase) {
    const WordList list = listOf({cp("ąąąą"), cp("łłłł"), "bcdefg", "bcdefg", "hijk", "al", "x"});
    const auto steps = courseSteps(list, CourseLanguage::Polish);
    EXPECT_EQ(steps[0].keys, "bcdefg");
    const std::string letters = stageKeys(steps, CourseStage::Letters);
    EXPECT_EQ(letters.find(cp("ą")), letters.find('a') + 1);
    EXPECT_EQ(letters.find(cp("ł")), letters.find('l') + 1);
    EXPECT_TRUE(std::none_of(steps[0].keys.begin(), steps[0].keys.end(), isAltGr));
}

// Frequency weighs words by rank: one common word outweighs many rare ones.
TEST(CourseKeys, CommonWordsWeighMoreThanRareOnes) {
    std::vector<std::string> words{"zzz"};
    for (int i = 0; i < 20; ++i)
        words.push_back("y");
    const std::string order = lettersByFrequency(listOf(words), CourseLanguage::English);
    EXPECT_EQ(order.substr(0, 2), "zy");
}

TEST(CourseKeys, CapitalsOfPolishLetters) {
    const struct {
        const char* lower;
        const char* upper;
    } cases[] = {{"a", "A"}, {"ą", "Ą"}, {"ź", "Ź"}, {"ż", "Ż"}, {"ł", "Ł"}, {"ó", "Ó"}};
    for (const auto& c : cases) {
        EXPECT_EQ(courseCapital(cp(c.lower)[0]), cp(c.upper)[0]) << c.lower;
        EXPECT_EQ(courseLower(cp(c.upper)[0]), cp(c.lower)[0]) << c.upper;
    }
    EXPECT_EQ(courseCapital('1'), '1');
}
} // namespace
