/*
 * Checks that wrapText cuts each tabled text into the expected lines, and that wrapTextInPlace,
 * cutting inside a ByteBuffer holding the text, gives the same lines. Each case is a text, a width
 * and the expected lines, run as one instance per case name. A last test takes wrapText as the
 * reference for wrapTextInPlace on long texts shaped to produce as many lines as possible.
 */
#include "datafiles/TextWrap.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

namespace {
// One wrap case: the text, the width in bytes, and the lines wrapText must return.
struct WrapCase {
    const char* name;
    std::string text;
    std::size_t width;
    std::vector<std::string> lines;
};
void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.name;
}

// Width counts bytes: the five single high bytes in PolishLettersCountOne fit a width of 6, and an
// empty text or a zero width gives no lines at all.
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
    // Beyond the table, no line may be empty or wider than the width; with no lines, as for zero
    // width, this checks nothing.
    for (const auto& line : lines) {
        EXPECT_FALSE(line.empty());
        EXPECT_LE(line.size(), c.width);
    }
}

// Cut in the text's own buffer, the lines are the same.
TEST_P(WrapText, CutsTheSameLinesInPlace) {
    const auto& c = GetParam();
    // The buffer is exactly the text's size with no spare byte, and it moves into the call, so the
    // list owns the storage its entries are cut from.
    ByteBuffer text = ByteBuffer::allocate(c.text.size());
    std::copy(c.text.begin(), c.text.end(), text.data());
    const WordList list = wrapTextInPlace(std::move(text), c.width);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < list.size(); ++i)
        lines.emplace_back(list[i]);
    EXPECT_EQ(lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(Texts, WrapText, ::testing::ValuesIn(wrapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Long texts of the shapes that give the most lines for their length: a space alone at the start
// of every window, or a word of one letter between spaces.
TEST(WrapTextInPlace, ManyShortLinesAsWrapTextCutsThem) {
    // Shape 0 puts a space at the start of each 60-byte window, shape 1 makes one-letter words,
    // and shape 2 adds a double space every seventh step.
    std::string shapes[] = {"", "", ""};
    for (int k = 0; k < 3000; ++k) {
        shapes[0] += " " + std::string(59, 'a');
        shapes[1] += "a ";
        shapes[2] += k % 7 == 0 ? "  " : "ab cdefghij ";
    }
    for (const std::size_t width : {1u, 2u, 3u, 60u}) {
        for (const std::string& text : shapes) {
            // Only the width is traced, so a failure names the width but not the shape.
            SCOPED_TRACE(width);
            ByteBuffer buffer = ByteBuffer::allocate(text.size());
            std::copy(text.begin(), text.end(), buffer.data());
            const WordList list = wrapTextInPlace(std::move(buffer), width);
            const std::vector<std::string> expected = wrapText(text, width);
            // Sizes are compared first so a mismatch stops before indexing past the shorter list.
            ASSERT_EQ(list.size(), expected.size());
            for (std::size_t i = 0; i < list.size(); ++i)
                ASSERT_EQ(list[i], expected[i]) << i;
        }
    }
}
} // namespace
