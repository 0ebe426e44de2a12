#include "datafiles/TextWrap.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {
struct WrapCase {
    const char* name;
    std::string text;
    std::size_t width;
    std::vector<std::string> lines;
};
void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.name;
}

const WrapCase wrapCases[] = {
    {"EmptyText", "", 60, {}},
    {"ZeroWidth", "abc", 0, {}},
    {"CutAtEachSpace", "abc def ghi", 7, {"abc", "def", "ghi"}},
    {"CutAtLastSpaceEvenWhenAllFits", "abc def", 60, {"abc", "def"}},
    {"FinalSpaceOfTwoDropped", "abc def  ", 60, {"abc def "}},
    {"SpaceJustAfterWindowIgnored", "ab cd ef", 5, {"ab", "cd", "ef"}},
    {"HardCutWithoutSpace", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
    {"SpaceAfterHardCutIsALine", "abcdefg hi", 7, {"abcdefg", " ", "hi"}},
    {"BreakInARunOfSpaces", "abc  def", 4, {"abc", " ", "def"}},
    {"RunOfSpacesKeptAtLineEnd", "abcdefgh  ijk", 10, {"abcdefgh ", "ijk"}},
    {"RunOfSpacesInsideLineStays", "a  b   c", 60, {"a  b  ", "c"}},
    {"OneSpace", " ", 60, {" "}},
    {"TwoSpaces", "  ", 60, {" "}},
    {"WidthOne", "a b", 1, {"a", " ", "b"}},
    {"LastLineShorterThanWidth", "abcdef", 4, {"abcd", "ef"}},
    {"PolishLettersCountOne",
     "\xbf\xf3\xb3\xe6\xb9 \xea\x9c",
     6,
     {"\xbf\xf3\xb3\xe6\xb9", "\xea\x9c"}},
    {"TwoParagraphsOfAFile",
     "First one.  Second paragraph here.  ",
     12,
     {"First one. ", "Second", "paragraph", "here. "}},
};

class WrapText : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapText, CutsLines) {
    const auto& c = GetParam();
    const auto lines = wrapText(c.text, c.width);
    EXPECT_EQ(lines, c.lines);
    for (const auto& line : lines) {
        EXPECT_FALSE(line.empty());
        EXPECT_LE(line.size(), c.width);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, WrapText, ::testing::ValuesIn(wrapCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
