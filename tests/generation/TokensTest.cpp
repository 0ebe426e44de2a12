// Number and special-character tokens.
#include "generation/Tokens.h"
#include "generation/WordLine.h"
#include "platform/Random.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>

namespace {
// Accepts one to five digits with no leading zero, except "0" itself, and a value of at most
// 32767. For example "01" and "32768" fail and "0" passes. Checking digits and length first keeps
// std::stoi from throwing or overflowing.
bool isNumberToken(const std::string& t) {
    if (t.empty() || t.size() > 5 || (t.size() > 1 && t[0] == '0'))
        return false;
    for (char c : t)
        if (c < '0' || c > '9')
            return false;
    return std::stoi(t) <= 32767;
}

// Two to nine characters, each taken from specialCharacters.
bool isSpecialToken(const std::string& t) {
    return t.size() >= 2 && t.size() <= 9 &&
           t.find_first_not_of(specialCharacters) == std::string::npos;
}

TEST(Tokens, SpecialCharactersAreTheTwentyNine) {
    const std::string_view set = specialCharacters;
    // Index 8 is the double quote, which is escaped in the literal; putting the characters into a
    // std::set proves that none repeats.
    EXPECT_EQ(set, "|/?.>,<'\";:]}[{=+-_)(*&^%$#@!");
    EXPECT_EQ(set.size(), 29u);
    EXPECT_EQ(set[8], '"');
    EXPECT_EQ(std::set<char>(set.begin(), set.end()).size(), 29u);
}

TEST(Tokens, NumberTokensAreOneToFiveDigitsUpTo32767) {
    randomSeed(5);
    int largest = 0, smallest = 32767;
    // 5000 draws under a fixed seed must stay valid and reach near both ends of the range: above
    // 32000 and below 100.
    for (int i = 0; i < 5000; ++i) {
        const std::string t = makeNumberToken();
        ASSERT_TRUE(isNumberToken(t)) << t;
        largest = std::max(largest, std::stoi(t));
        smallest = std::min(smallest, std::stoi(t));
    }
    EXPECT_GT(largest, 32000);
    EXPECT_LT(smallest, 100);
}

TEST(Tokens, SpecialTokensAreTwoToNineOfTheSet) {
    randomSeed(6);
    std::set<std::size_t> lengths;
    std::set<char> used;
    for (int i = 0; i < 3000; ++i) {
        const std::string t = makeSpecialToken();
        ASSERT_TRUE(isSpecialToken(t)) << t;
        lengths.insert(t.size());
        used.insert(t.begin(), t.end());
    }
    // Every length from 2 to 9 and all 29 characters must turn up in 3000 draws.
    EXPECT_EQ(lengths, (std::set<std::size_t>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(used.size(), 29u);
}

TEST(Tokens, ListsHoldAHundredOfEachKindSpecialFirst) {
    randomSeed(8);
    const std::vector<std::string> digits = digitTokens();
    ASSERT_EQ(digits.size(), 100u);
    for (const std::string& t : digits)
        EXPECT_TRUE(isNumberToken(t)) << t;
    const std::vector<std::string> specials = specialTokens();
    ASSERT_EQ(specials.size(), 100u);
    for (const std::string& t : specials)
        EXPECT_TRUE(isSpecialToken(t)) << t;
    const std::vector<std::string> both = digitAndSpecialTokens();
    ASSERT_EQ(both.size(), 200u);
    for (std::size_t i = 0; i < both.size(); ++i)
        EXPECT_TRUE(i < 100 ? isSpecialToken(both[i]) : isNumberToken(both[i])) << both[i];
}

// Both kinds come from one list into the same line.
TEST(Tokens, MixedLinesHoldBothKinds) {
    randomSeed(10);
    bool mixed = false;
    // Six lines drawn from the combined list each stay within 60 characters, and at least one must
    // hold both a digit and a special character.
    for (const std::string& line : makeWordLines(digitAndSpecialTokens(), 6)) {
        EXPECT_LE(line.size(), 60u);
        const bool digits = line.find_first_of("0123456789") != std::string::npos;
        const bool specials = line.find_first_of(specialCharacters) != std::string::npos;
        mixed = mixed || (digits && specials);
    }
    EXPECT_TRUE(mixed);
}
} // namespace
