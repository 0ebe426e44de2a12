/*
 * Checks two ways of reading a file from disk: readDataFile splits it into a WordList of entries,
 * and readTextFile flattens it into one string. Each table of cases is written to a temporary
 * file, read back, and compared with the expected value, and a notice must not appear. The entries
 * rules are: CR, LF and CRLF each end a line; blank lines drop out; the first line keeps its
 * leading blanks but later lines lose theirs; NUL bytes vanish; other bytes stay as they are. Text
 * files turn line ends and tabs into spaces, are cut at the first NUL, and are converted from
 * UTF-8 or marked UTF-16 to Windows-1250 only when the bytes bear that out.
 */
#include "ListEntries.h"
#include "TempFiles.h"

#include "BoxLog.h"
#include "NoticePrint.h"
#include "datafiles/DataFileReader.h"
#include "datafiles/DataLines.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

using namespace std::string_literals;
using namespace std::string_view_literals;

namespace {
// One split case. The raw bytes may hold NULs, so the tables build them with the s suffix; without
// it the literal would stop at the first NUL.
struct LinesCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};
// Google Test calls PrintTo when it prints a parameter, so a failure shows the case name rather
// than a dump of the struct's bytes.
void PrintTo(const LinesCase& c, std::ostream* os) {
    *os << c.name;
}

// Leading blanks stay only on the file's very first line. For example, "  abc\r\n  def" gives "
// abc" and "def", while "\n  \t" gives no entry at all, since its blanks follow a line end.
const LinesCase linesCases[] = {
    {"Empty", "", {}},
    {"NoLineEnd", "abc", {"abc"}},
    {"BlankLinesAround", "\r\n\r\nabc\r\n", {"abc"}},
    {"FirstLineKeepsLeadingBlanks", "  abc\r\n  def", {"  abc", "def"}},
    {"BlankLinesBetween", "x\n\n \t\ny", {"x", "y"}},
    {"FirstLineOfBlanksIsAnEntry", "  \r\nabc", {"  ", "abc"}},
    {"FirstLineOfTabsIsAnEntry", "\t\t", {"\t\t"}},
    {"BlanksAfterALineEndAreNoEntry", "\n  \t", {}},
    {"OnlyLineEnds", "\r\n\n\r", {}},
    {"InnerAndTrailingBlanksStay", "a\tb \r\n", {"a\tb "}},
    {"CrAlone", "ab\rcd\r", {"ab", "cd"}},
    {"MixedLineEnds", "a\nb\r\nc\rd\n\re", {"a", "b", "c", "d", "e"}},
    {"NulSkippedInsideLine", "a\0b"s, {"ab"}},
    {"LineOfNulsIsNoEntry", "\0\0\n x"s, {"x"}},
    {"NulBeforeLineEnd", "ab\0\r\ncd"s, {"ab", "cd"}},
    {"OtherControlsStay",
     "a\x01\x0b\x0c\x1f\x7f"
     "b",
     {"a\x01\x0b\x0c\x1f\x7f"
      "b"}},
    {"HighBytesStay", "\xff\x80\r\xfe\x8d", {"\xff\x80", "\xfe\x8d"}},
    {"Windows1250Polish",
     "za\xbf\xf3\xb3\xe6\ng\xea\x9c\x6c\xb9",
     {"za\xbf\xf3\xb3\xe6", "g\xea\x9cl\xb9"}},
    {"Utf8NotConverted",
     "za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87",
     {"za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87"}},
    {"LongLinesWithNulsAndCrs",
     "0123456789abcdefg\r\n0123456789\0abcdef\rxyz\n\n        \t       tail"s,
     {"0123456789abcdefg", "0123456789abcdef", "xyz", "tail"}},
    {"NulsAcrossWords", "abcdefg\0\0\0hijklmn\0opq"s, {"abcdefghijklmnopq"}},
};

class ReadDataFileLines : public ::testing::TestWithParam<LinesCase> {};

// Each case gets a fresh TempFiles, so cases never share a file.
TEST_P(ReadDataFileLines, SplitsBytesIntoLines) {
    TempFiles files;
    const FileContents<WordList> read = readDataFile(files.write("data", GetParam().bytes));
    EXPECT_EQ(entries(read.value), GetParam().lines);
    EXPECT_EQ(read.notice, std::nullopt);
}

// The name generator turns each case name into the test name, so names must stay letters and
// digits as Google Test requires.
INSTANTIATE_TEST_SUITE_P(Bytes, ReadDataFileLines, ::testing::ValuesIn(linesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A lone CR must split lines exactly as CRLF does, including the blank line between "two " and "
// three", which drops out in both files.
TEST(ReadDataFile, CrAloneReadsLikeCrLf) {
    TempFiles files;
    const WordList cr = readDataFile(files.write("cr", " one\rtwo \r\r three\r")).value;
    const WordList crlf = readDataFile(files.write("crlf", " one\r\ntwo \r\n\r\n three\r\n")).value;
    EXPECT_EQ(entries(cr), entries(crlf));
    EXPECT_EQ(entries(cr), (std::vector<std::string>{" one", "two ", "three"}));
}

// The same path is read twice with different contents between the reads, so a reader that kept the
// first result would fail the second check.
TEST(ReadDataFile, ReadsTheFileAnewOnEveryCall) {
    TempFiles files;
    const auto p = files.write("data", "old\n");
    EXPECT_EQ(entries(readDataFile(p).value), std::vector<std::string>{"old"});
    files.write("data", "new\nlines\n");
    EXPECT_EQ(entries(readDataFile(p).value), (std::vector<std::string>{"new", "lines"}));
}

// One flattening case: file bytes and the single string readTextFile must return.
struct TextCase {
    const char* name;
    std::string bytes;
    std::string text;
};
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

// Every CR, LF and tab becomes one space, and nothing collapses. So "p1\r\n\r\np2\r\n" gives "p1",
// four spaces, "p2" and two spaces. Bytes after the first NUL are dropped, even when the NUL comes
// first.
const TextCase textCases[] = {
    {"Empty", "", ""},
    {"LineEndsAndTabsBecomeSpaces", "ab\r\ncd\te", "ab  cd e"},
    {"EmptyLineBetweenParagraphs", "p1\r\n\r\np2\r\n", "p1    p2  "},
    {"OnlyCrLf", "\r\n", "  "},
    {"CrAndLfAlone", "a\rb\nc", "a b c"},
    {"CutAtFirstNul", "a\0b"s, "a"},
    {"LeadingNulGivesEmptyText", "\0abc"s, ""},
    {"RunsOfSpacesStay", "a   b  ", "a   b  "},
    {"OtherControlsStay",
     "a\x0b\x0c\x1f"
     "b",
     "a\x0b\x0c\x1f"
     "b"},
};

class ReadTextFileText : public ::testing::TestWithParam<TextCase> {};

// Flattening tests also require that no notice is raised; the encoding tests further on check only
// the value.
TEST_P(ReadTextFileText, FlattensBytes) {
    TempFiles files;
    const FileContents<std::string> read = readTextFile(files.write("text", GetParam().bytes));
    EXPECT_EQ(read.value, GetParam().text);
    EXPECT_EQ(read.notice, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Bytes, ReadTextFileText, ::testing::ValuesIn(textCases),
                         [](const auto& info) { return std::string(info.param.name); });

// UTF-16 after its byte-order mark, in either byte order.
std::string utf16(std::u16string_view text, bool littleEndian) {
    // The byte-order mark goes first: FF FE for little-endian, FE FF for big-endian. Each UTF-16
    // unit then follows as two bytes in that order.
    std::string bytes = littleEndian ? "\xff\xfe" : "\xfe\xff";
    for (const char16_t u : text) {
        const char low = char(u & 0xFF), high = char(u >> 8);
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

// The same text appears twice: as UTF-16 input, and as the flattened result expected from both
// byte orders. The CRLF becomes two spaces and the tab one.
const std::u16string_view polish = u"Za\u017C\u00F3\u0142\u0107 g\u0119\u015Bl\u0105\r\n"
                                   u"ja\u017A\u0144\t\u0141\u00D3D\u0179";
const std::string polishFlat = "Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9  ja\x9f\xf1 \xa3\xd3"
                               "D\x8f";

// A text file in UTF-8 or in UTF-16 with a byte-order mark is read as the Windows-1250 text it
// shows; anything else byte for byte.
const TextCase encodingCases[] = {
    {"Utf8PolishBecomesWindows1250",
     "Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 g\xc4\x99\xc5\x9bl\xc4\x85 ja\xc5\xba\xc5\x84 "
     "\xc5\x81\xc3\x93\xc5\x9a\xc5\xbb\xc5\xb9\xc4\x86\xc5\x83\xc4\x84\xc4\x98",
     "Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1 \xa3\xd3\x8c\xaf\x8f\xc6\xd1\xa5\xca"},
    {"ByteOrderMarkDropped",
     "\xef\xbb\xbf"
     "abc\r\n",
     "abc  "},
    {"ByteOrderMarkAlone", "\xef\xbb\xbf", ""},
    {"ByteOrderMarkOnlyAtStartDropped",
     "\xef\xbb\xbf"
     "a\xef\xbb\xbf"
     "b",
     "a?b"},
    {"EuroSignAndQuotes",
     "\xe2\x82\xac \xe2\x80\x9e"
     "a\xe2\x80\x9d",
     "\x80 \x84"
     "a\x94"},
    {"NoBreakSpaceKept",
     "a\xc2\xa0"
     "b",
     "a\xa0"
     "b"},
    {"CharactersOutsideWindows1250BecomeQuestionMarks",
     "a\xe4\xb8\xad"
     "b\xf0\x9f\x98\x80"
     "c\xc2\x85"
     "d\xef\xbf\xbd",
     "a?b?c?d?"},
    {"ConvertedBeforeTheNulCut", "\xc5\xbc\t\0\xc5\x82"s, "\xbf "},
    {"PureAsciiUnchanged", "plain\ttext\n", "plain text "},
    {"Windows1250Unchanged", "Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1",
     "Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1"},
    {"InvalidUtf8ByteForByte", "\xc5\xbc \xff", "\xc5\xbc \xff"},
    {"TruncatedSequenceByteForByte", "\xc5\xbc\xc5", "\xc5\xbc\xc5"},
    {"OverlongFormByteForByte", "\xc5\xbc\xc0\xaf", "\xc5\xbc\xc0\xaf"},
    {"SurrogateByteForByte", "\xc5\xbc\xed\xa0\x80", "\xc5\xbc\xed\xa0\x80"},
    {"PastLastCodePointByteForByte", "\xc5\xbc\xf4\x90\x80\x80", "\xc5\xbc\xf4\x90\x80\x80"},
    // Edited with mixed tools: fewer stray bytes than UTF-8 characters.
    {"Utf8WithAStrayWindows1250Letter",
     "Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 \xb3\xc4\x85"
     "ka",
     "Za\xbf\xf3\xb3\xe6 ?\xb9"
     "ka"},
    {"Utf8WithATruncatedSequence",
     "\xc5\xbc\xc5\xbc\xc5\xbc\xe2\x82"
     "x",
     "\xbf\xbf\xbf??x"},
    {"AsManyStrayBytesAsUtf8CharactersByteForByte", "\xc5\xbc\xc5\xbc\xff\xff",
     "\xc5\xbc\xc5\xbc\xff\xff"},
    {"Utf16LittleEndian", utf16(polish, true), polishFlat},
    {"Utf16BigEndian", utf16(polish, false), polishFlat},
    {"Utf16CharactersOutsideWindows1250BecomeQuestionMarks",
     utf16(u"a\u4E2Db\U0001F600c\xD800"
           u"d\xDC00"
           u"e\uFEFFf\u20AC",
           true),
     "a?b?c?d?e?f\x80"},
    {"Utf16OddLastByte", utf16(u"ab", false) + "x", "ab?"},
    {"Utf16ByteOrderMarkAlone", "\xff\xfe", ""},
    {"Utf16NulEndsTheText", utf16(u"a\0b\r"sv, true), "a"},
    {"Utf16MarkOnlyAtTheStart", "x\xff\xfe", "x\xff\xfe"},
};

// Only the value is compared here, so these cases can hold input that turns characters into
// question marks.
class ReadTextFileEncoding : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReadTextFileEncoding, ConvertsUnicode) {
    TempFiles files;
    EXPECT_EQ(readTextFile(files.write("text", GetParam().bytes)).value, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Bytes, ReadTextFileEncoding, ::testing::ValuesIn(encodingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Real Windows-1250 texts, in which a few letter pairs (an upper-case "ÓŁ") happen to form UTF-8
// sequences, stay as they are.
TEST(ReadTextFile, Windows1250TextsAreTakenByteForByte) {
    // These are genuine Windows-1250 files. flattenText applied to the raw bytes is the expected
    // result, so no conversion may happen even where a letter pair looks like UTF-8.
    const std::string files[] = {
        std::string(KALVO_SOURCE_DIR) + "/Files/jesien.txt",
        std::string(KALVO_SOURCE_DIR) + "/Files/zagadki.txt",
        std::string(KALVO_SOURCE_DIR) + "/Files/kod.txt",
        testData("exercise/paragraphs-cp1250.txt"),
        testData("exercise/prose-cp1250.txt"),
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::ifstream in(file, std::ios::binary);
        // The file is read in binary mode, so the bytes compared are exactly those on disk.
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(readTextFile(file).value, flattenText(bytes));
    }
}

TEST(ReadDataFile, UsesTheBytesAShortReadDelivers) {
    // sysfs reports 4096 bytes for an attribute and delivers only its text.
    const std::filesystem::path attribute = "/sys/kernel/mm/transparent_hugepage/enabled";
    // Skipped rather than failed where the attribute is absent, for example when no sysfs is
    // mounted.
    if (!std::filesystem::exists(attribute))
        GTEST_SKIP() << "no sysfs";
    const FileContents<WordList> read = readDataFile(attribute);
    EXPECT_EQ(read.notice, std::nullopt);
    const WordList& list = read.value;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NE(list[0].find("never"), std::string_view::npos);
    // The reported size exceeds the text, so padding up to that size would show up here as NUL
    // bytes.
    EXPECT_EQ(list[0].find('\0'), std::string_view::npos);
}
} // namespace
