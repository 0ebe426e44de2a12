/*
 * Checks MatchingLineSplitter, which takes a file's bytes in blocks of any size and keeps only the
 * entries made wholly of bytes from a ByteSet. The results are compared with readDataFile's own
 * splitting filtered by the same set. Fixed cases are fed in several block sizes, random files are
 * checked against the reference, and readDataFileMatching is checked on a file large enough to
 * span several reads. Every route must end with the same entries in the same order, duplicates
 * included.
 */
#include "ListEntries.h"
#include "NoticePrint.h"
#include "TempFiles.h"

#include "datafiles/DataFileReader.h"
#include "datafiles/DataLines.h"
#include "datafiles/MatchingLines.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {
// What the splitter must give: the data file's lines, of which those made of allowed bytes.
std::vector<std::string> expected(std::string_view bytes, std::string_view allowed) {
    // This is the reference result: the reader's own split, then a containsAll filter. The
    // splitter must match it for any block sizes.
    const ByteSet set(allowed);
    std::vector<std::string> out;
    for (const std::string& e : entries(splitDataLines(bytes)))
        if (set.containsAll(e))
            out.push_back(e);
    return out;
}

std::vector<std::string> split(std::string_view bytes, std::string_view allowed,
                               const std::vector<std::size_t>& blockSizes) {
    // Block sizes are used in turn, wrapping around. The last block is cut to the bytes left, so a
    // size larger than the input feeds it in one call. Empty input feeds nothing and goes straight
    // to finish.
    MatchingLineSplitter splitter{ByteSet(allowed)};
    std::size_t at = 0;
    for (std::size_t i = 0; at < bytes.size(); ++i) {
        const std::size_t n = std::min(blockSizes[i % blockSizes.size()], bytes.size() - at);
        splitter.feed(bytes.substr(at, n));
        at += n;
    }
    // finish is called on an rvalue, so the splitter is not used after it.
    return entries(std::move(splitter).finish());
}

struct MatchCase {
    const char* name;
    std::string bytes;
    const char* allowed;
    std::vector<std::string> lines;
};
void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << c.name;
}

// Entries are split before the set is tested. A trailing blank is part of the entry and rejects it
// unless blanks are allowed, while line ends still split lines even when they are in the set.
// "LineEndClosingAWindow" has 63 letters and a line end, exactly 64 bytes.
const MatchCase matchCases[] = {
    {"KeepsOnlyLinesOfAllowedBytes", "ruda\nrude\nRude\nduke\n", "dferjkui", {"rude", "duke"}},
    {"EmptySetKeepsNothing", "abc\n", "", {}},
    {"TrailingBlankRejects", "rude \nrude\t\nrude", "dferjkui", {"rude"}},
    {"TrailingBlankAllowed", "rude \nrude", "dferjkui ", {"rude ", "rude"}},
    {"LeadingBlanksAfterALineEndAreNotPartOfTheLine", "x\n  \t rude", "dferjkui", {"rude"}},
    {"FirstLineKeepsItsLeadingBlanks", "  rude\nfire", "dferjkui", {"fire"}},
    {"NulBytesLeftOutBeforeTheTest", "ru\0de\n\0\n"s, "dferjkui", {"rude"}},
    {"DuplicatesKept", "rude\nrude\n", "dferjkui", {"rude", "rude"}},
    {"LineEndsEndLinesEvenWhenAllowed", "ab\rcd", "abcd\r\n", {"ab", "cd"}},
    {"Windows1250Bytes", "\xb9k\xea\nak", "k\xb9\xea", {"\xb9k\xea"}},
    {"LongLinesAcrossWindows",
     std::string(130, 'k') + "\n" + std::string(70, 'k') + "a" + std::string(70, 'k') + "\n" +
         std::string(200, 'u'),
     "dferjkui",
     {std::string(130, 'k'), std::string(200, 'u')}},
    {"LineEndClosingAWindow",
     std::string(63, 'a') + "\n" + "kiu\n" + std::string(60, 'k'),
     "kiu",
     {"kiu", std::string(60, 'k')}},
};

class MatchingLines : public ::testing::TestWithParam<MatchCase> {};

// Blocks of every size, down to one byte, must not change the result.
TEST_P(MatchingLines, KeepsTheLinesMadeOfAllowedBytes) {
    const MatchCase& c = GetParam();
    // Sizes 1 and 3 break every entry apart. Sizes 64 and 65 put a block edge just at, or just
    // past, the 64 bytes of the window case. A size of bytes.size() + 1 feeds the whole input at
    // once.
    for (std::size_t block :
         {std::size_t(1), std::size_t(3), std::size_t(64), std::size_t(65), c.bytes.size() + 1})
        EXPECT_EQ(split(c.bytes, c.allowed, {block}), c.lines) << "blocks of " << block;
    // The table is also checked against the reference, so a wrong expected list cannot pass by
    // matching a wrong splitter.
    EXPECT_EQ(expected(c.bytes, c.allowed), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Bytes, MatchingLines, ::testing::ValuesIn(matchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Random files against the reader's own lines: long and short lines, every kind of line end and
// blank, NUL bytes, bytes above 127, cut into blocks of random sizes.
TEST(MatchingLines, AgreesWithTheReaderOnRandomFiles) {
    // The seed is fixed, so a failing round can be reproduced from the round number in the trace.
    std::mt19937 gen(20240611);
    const std::string special = " \t\r\n\0"s;
    for (int round = 0; round < 3000; ++round) {
        // Some files have many short lines and no other blanks.
        const std::string plain = round % 3 ? "abkuiA\xb9\xea\xff\x80;" : "abkui\xb9\n\r\n";
        std::string bytes;
        const int length = int(gen() % 400);
        const int specialOdds = int(gen() % 40) + 2; // some files have long plain runs
        while (int(bytes.size()) < length) {
            if (int(gen() % specialOdds) == 0)
                bytes += special[gen() % special.size()];
            else
                bytes += plain[gen() % plain.size()];
        }
        std::string allowed;
        // Each candidate byte, blanks and NUL included, is allowed with a chance of two in three,
        // so each round tests a different set. The string concatenation carries no terminating NUL
        // of its own.
        for (char c : "abkuiA\xb9\xea\xff\x80;"s + special)
            if (gen() % 3 != 0)
                allowed += c;
        std::vector<std::size_t> blocks;
        // Even rounds use blocks of 1 to 20 bytes and odd rounds blocks of 1 to 300. The four
        // sizes repeat in turn.
        for (int i = 0; i < 4; ++i)
            blocks.push_back(1 + gen() % (round % 2 ? 300 : 20));
        SCOPED_TRACE(::testing::Message() << "round " << round);
        // ASSERT stops at the first wrong round, so a failure does not flood the output.
        ASSERT_EQ(split(bytes, allowed, blocks), expected(bytes, allowed));
    }
}

TEST(ReadDataFileMatching, ReadsTheFileAsReadDataFileDoes) {
    TempFiles files;
    std::string bytes = "  kiu\r\n";
    // With seven-byte first entries and six bytes per pair after it, the file comes to 1,200,011
    // bytes.
    for (int i = 0; i < 200000; ++i) // several blocks of the reader
        bytes += (i % 7 ? "duke\r\n" : "ruda\r\n");
    bytes += "fire";
    const auto p = files.write("dict", bytes);
    const ByteSet set("dferjkui");
    std::vector<std::string> kept;
    for (const std::string& e : entries(readDataFile(p).value))
        if (set.containsAll(e))
            kept.push_back(e);
    const FileContents<WordList> matching = readDataFileMatching(p, set);
    EXPECT_EQ(entries(matching.value), kept);
    EXPECT_EQ(matching.notice, std::nullopt);
    // i from 0 to 199999 gives 28572 multiples of 7, which are "ruda", rejected for its 'a', and
    // 171428 "duke". "  kiu" keeps its leading blanks and is rejected, since space is not in the
    // set. "fire" is kept.
    EXPECT_EQ(kept.size(), 171428u + 1u); // every "duke", and "fire"
}

} // namespace
