/*
 * Tests the reading of layout files at two levels. The lineCases table applies one line with
 * parseLayoutLine to rows built from valid setup lines, then checks the rows, whether the result
 * is Fatal, any AppError message and the notice given by layoutLineNotice. The remaining tests
 * write whole files into the fixture's temporary directory and read them with loadKeyboardLayout
 * or the fixture's loadAndPaint. They check the rows, the keyboard flags, the notices in file
 * order and the error that ends the load or the first paint. The number cases rely on the fixture
 * setting the decimal separator to a comma.
 */
#include "KeyboardTestSupport.h"

#include "keyboard/KeyGeometry.h"
#include "keyboard/LayoutFile.h"
#include "platform/AppError.h"

#include <optional>
#include <ostream>
#include <sstream>

namespace {
// The text of every line notice, and also the message of the fatal format error.
const QString badFormat = QStringLiteral("Nieprawidłowy format pliku!");

// The box of a skipped ("Info") or fatal ("Error") line.
Notice lineNotice(const char* caption) {
    // Skipped and fatal lines give the same text and Stop icon; only the caption tells them apart.
    return {badFormat, QString::fromUtf8(caption), NoticeIcon::Stop};
}

// The rows as text: [(name|top|bottom|width|height)...] per row.
std::string describe(const KeyRows& rows) {
    // Widths and heights go through the stream's default float format, so 2.5 prints as 2.5 and
    // 1e30 as 1e+30. A keyless row prints as [] and no rows at all as the empty string.
    std::ostringstream out;
    for (const auto& row : rows) {
        out << '[';
        for (const key& k : row)
            out << '(' << k.name << '|' << k.topLabel << '|' << k.bottomLabel << '|' << k.width
                << '|' << k.height << ')';
        out << ']';
    }
    return out.str();
}

struct LineCase {
    const char* what;
    std::vector<std::string> before; // lines applied first, all of them valid
    std::string line;
    std::string rowsAfter;        // describe() of the rows after the line
    bool fatal = false;           // parseLayoutLine reports the fatal format error
    const char* error = nullptr;  // message of the error raised, UTF-8
    const char* notice = nullptr; // caption of the line's notice
};

// The case and its line, with tabs spelled out.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.what << ": \"";
    // gtest finds this PrintTo by argument-dependent lookup and uses it to show the parameter of a
    // failing case.
    for (const char ch : c.line)
        *os << (ch == '\t' ? std::string("\\t") : std::string(1, ch));
    *os << '"';
}

// One row holding one blank key, the starting point of most cases.
const std::vector<std::string> oneKey = {"new row", "new key"};
// A first row with key a and an empty last row: new key lands in the second row, and a field line
// finds no key there.
const std::vector<std::string> twoRows = {"new row", "new key", "n:a", "new row"};

// In every case with an error or a notice, rowsAfter equals the rows the setup lines built, so
// such lines leave the rows unchanged. The what strings become test names and must stay distinct
// after camel-casing.
const LineCase lineCases[] = {
    {"new row appends an empty row", {}, "new row", "[]"},
    {"new key goes to the last row", twoRows, "new key", "[(a|||0|0)][(|||0|0)]"},
    {"leading blanks are dropped", {"new row"}, " \t new key", "[(|||0|0)]"},
    {"blank line is ignored", oneKey, " \t ", "[(|||0|0)]"},
    {"comment", oneKey, "# n:x", "[(|||0|0)]"},
    {"indented comment", oneKey, "  #x", "[(|||0|0)]"},
    {"name keeps a leading #", oneKey, "n:#x", "[(#x|||0|0)]"},
    {"blanks after the colon are dropped", oneKey, "n: \tBackSpace", "[(BackSpace|||0|0)]"},
    {"trailing blanks belong to the value", oneKey, "t:Tab ", "[(|Tab ||0|0)]"},
    {"bottom label", oneKey, "T:1", "[(||1|0|0)]"},
    {"second name wins", {"new row", "new key", "n:x"}, "n:y", "[(y|||0|0)]"},
    {"blank value empties a label", {"new row", "new key", "t:Q"}, "t:   ", "[(|||0|0)]"},
    {"field of the last key only", {"new row", "new key", "new key"}, "n:b", "[(|||0|0)(b|||0|0)]"},
    {"width", oneKey, "w:1", "[(|||1|0)]"},
    {"comma is the decimal separator", oneKey, "w:2,5", "[(|||2.5|0)]"},
    {"blank before a number", oneKey, "w: 2", "[(|||2|0)]"},
    {"space after a number", oneKey, "w:2 ", "[(|||2|0)]"},
    {"negative width is kept", oneKey, "w:-1", "[(|||-1|0)]"},
    {"exponent", oneKey, "w:1e1", "[(|||10|0)]"},
    {"huge width is kept", oneKey, "w:1e30", "[(|||1e+30|0)]"},
    {"height", oneKey, "h:0,07", "[(|||0|0.07)]"},
    {"tab after a number", oneKey, "w:2\t", "[(|||0|0)]", false,
     "'2\t' is not a valid floating point value"},
    {"full stop is no separator", oneKey, "w:1.5", "[(|||0|0)]", false,
     "'1.5' is not a valid floating point value"},
    {"error quotes the value without its leading blanks", oneKey, "h: \t x", "[(|||0|0)]", false,
     "'x' is not a valid floating point value"},
    {"blank number", oneKey, "h:  ", "[(|||0|0)]", false, "'' is not a valid floating point value"},
    {"nothing after the colon", oneKey, "t:", "[(|||0|0)]", false, "Nieprawidłowy format pliku!"},
    {"nothing after the colon of a width", oneKey, "w:", "[(|||0|0)]", false,
     "Nieprawidłowy format pliku!"},
    {"lone n", oneKey, "n", "[(|||0|0)]", false, "Range check error"},
    {"lone T", oneKey, "T", "[(|||0|0)]", false, "Range check error"},
    {"lone h after blanks", oneKey, "  h", "[(|||0|0)]", false, "Range check error"},
    {"command with a trailing space", oneKey, "new key ", "[(|||0|0)]", true, nullptr, "Error"},
    {"field letter without colon", oneKey, "name:x", "[(|||0|0)]", true, nullptr, "Error"},
    {"wrong first letter", oneKey, "New key", "[(|||0|0)]", false, nullptr, "Info"},
    {"capital N is no field", oneKey, "N:x", "[(|||0|0)]", false, nullptr, "Info"},
    {"unknown word", oneKey, "key", "[(|||0|0)]", false, nullptr, "Info"},
    {"new key before any row", {}, "new key", "", false, "List index out of bounds (-1)"},
    {"field before any row", {}, "n:x", "", false, "List index out of bounds (-1)"},
    {"field of a row without keys", twoRows, "w:1", "[(a|||0|0)][]", false,
     "List index out of bounds (-1)"},
};

class LayoutLines : public KeyboardTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LayoutLines, HaveTheirEffect) {
    const LineCase& c = GetParam();
    KeyRows rows;
    // ASSERT ends the case if a setup line is not Applied, so a broken setup cannot pass as the
    // effect of the line under test.
    for (const auto& line : c.before)
        ASSERT_EQ(parseLayoutLine(rows, line), LayoutLineResult::Applied) << line;

    bool fatal = false;
    std::optional<Notice> notice;
    QString error;
    // When the line raises, fatal and notice keep their initial values, so error cases expect no
    // Fatal result and no notice.
    try {
        const LayoutLineResult result = parseLayoutLine(rows, c.line);
        fatal = result == LayoutLineResult::Fatal;
        notice = layoutLineNotice(result);
    } catch (const AppError& e) {
        error = e.message();
    }
    EXPECT_EQ(fatal, c.fatal);
    EXPECT_EQ(error, c.error ? QString::fromUtf8(c.error) : QString());
    // Checked after a raise too, which shows the failing line left the rows untouched.
    EXPECT_EQ(describe(rows), c.rowsAfter);
    if (c.notice)
        EXPECT_EQ(notice, lineNotice(c.notice));
    else
        EXPECT_EQ(notice, std::nullopt);
}

// The words of the case in camel case: stable while the table grows.
INSTANTIATE_TEST_SUITE_P(Table, LayoutLines, ::testing::ValuesIn(lineCases), [](const auto& info) {
    // gtest names take only letters, digits and underscores. Every other character is dropped and
    // starts a new word, whose lowercase first letter is capitalised: "new row appends an empty
    // row" gives NewRowAppendsAnEmptyRow.
    std::string name;
    bool wordStart = true;
    for (const char* p = info.param.what; *p; ++p) {
        const char ch = *p;
        const bool alnum =
            (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        if (alnum)
            name += wordStart && ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch;
        wordStart = !alnum;
    }
    return name;
});

using LayoutFile = KeyboardTest;

// The comment line is skipped and the blank after n: is dropped. A freshly loaded keyboard is
// neither hidden nor lit and has a space as litChar, and the file gives no notices.
TEST_F(LayoutFile, WorkedExampleGivesOneRowOfTwoKeys) {
    const auto path = writeLayout({"# top row", "new row", "new key", "t:!", "T:1", "w:1", "h:1",
                                   "new key", "n: BackSpace", "t:BackSpace", "w:2,5", "h:1"});
    keyb kb = loadAndPaint(path);
    EXPECT_EQ(describe(kb.rows), "[(|!|1|1|1)(BackSpace|BackSpace||2.5|1)]");
    EXPECT_FALSE(kb.hidden);
    EXPECT_FALSE(kb.lit);
    EXPECT_EQ(kb.litChar, " ");
    EXPECT_TRUE(notices.empty());
}

// N:x and key are each skipped with an Info notice, in file order, and the lines after them still
// apply: key a gets its name from n:a, and key b keeps zero sizes.
TEST_F(LayoutFile, WrongLineGivesInfoNoticeAndLoadingGoesOn) {
    const auto path =
        writeLayout({"new row", "new key", "N:x", "n:a", "w:1", "h:1", "key", "new key", "n:b"});
    keyb kb;
    const LayoutLoad load = loadKeyboardLayout(kb, path);
    EXPECT_EQ(describe(kb.rows), "[(a|||1|1)(b|||0|0)]");
    EXPECT_EQ(load.notices, (std::vector<Notice>{lineNotice("Info"), lineNotice("Info")}));
    EXPECT_FALSE(load.error);
}

// The trailing space makes the last new row fatal. It adds no row and gives one Error notice, and
// the load's error carries the same text as the notice.
TEST_F(LayoutFile, FatalLineGivesErrorNoticeThenFailsTheConstruction) {
    const auto path = writeLayout({"new row", "new key", "n:a", "w:1", "h:1", "new row "});
    keyb kb;
    const LayoutLoad load = loadKeyboardLayout(kb, path);
    EXPECT_EQ(load.notices, std::vector<Notice>{lineNotice("Error")});
    ASSERT_TRUE(load.error);
    try {
        std::rethrow_exception(load.error);
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), badFormat);
    }
    // Loading stopped at the fatal line.
    EXPECT_EQ(describe(kb.rows), "[(a|||1|1)]");
}

// A file without size gives the reader's notice and an empty load: no error of the lines.
TEST_F(LayoutFile, DeviceGivesTheReadersNotice) {
    keyb kb;
    const LayoutLoad load = loadKeyboardLayout(kb, "/dev/zero");
    EXPECT_EQ(load.notices, std::vector<Notice>{unreadableFile()});
    EXPECT_FALSE(load.error);
    EXPECT_TRUE(kb.rows.empty());
}

// Each case goes through loadAndPaint, so the error may come from the load or from the first
// paint. The two cases without rows load cleanly and fail only in painting.
TEST_F(LayoutFile, ErrorsOfTheLinesEndTheConstruction) {
    struct Case {
        std::vector<std::string> lines;
        const char* error;
        std::vector<Notice> notices = {}; // given before the error
    } cases[] = {
        {{"new row", "new key", "w:1", "h:1", "t:"}, "Nieprawidłowy format pliku!"},
        {{"new row", "new key", "w:1", "h:1,x"}, "'1,x' is not a valid floating point value"},
        {{"new key", "new row"}, "List index out of bounds (-1)"},
        {{"new row", "new key", "w"}, "Range check error"},
        // The notices of the lines read before the error stay.
        {{"new row", "key", "new key", "N:x", "w:1", "h:x", "n:a"},
         "'x' is not a valid floating point value",
         {lineNotice("Info"), lineNotice("Info")}},
        // Without a row the first paint cannot centre the keyboard.
        {{}, "List index out of bounds (0)"},
        {{"# only", "# comments"}, "List index out of bounds (0)"},
    };
    for (const auto& c : cases) {
        // The fixture gathers notices across loads, so they are cleared before each case.
        notices.clear();
        // Every case writes to the same default name; the stream truncates the file, so each load
        // reads only its own lines.
        const auto path = writeLayout(c.lines);
        try {
            keyb kb = loadAndPaint(path);
            // ADD_FAILURE rather than FAIL, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.error;
        } catch (const AppError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.error));
        }
        EXPECT_EQ(notices, c.notices) << c.error;
    }
}

TEST_F(LayoutFile, MissingFileFailsWithItsPath) {
    const auto path = std::filesystem::path(dir.path().toStdString()) / "nowhere";
    try {
        keyb kb = loadAndPaint(path);
        FAIL() << "constructed without a file";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Nie można otworzyć pliku: ")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("nowhere")));
    }
}

// Both loads use the same file name; the failed load leaves nothing that stops the next one.
TEST_F(LayoutFile, CorrectedFileIsAcceptedOnTheNextConstruction) {
    auto path = writeLayout({"new row", "new key", "w:1", "h:1", "n:"});
    EXPECT_THROW(loadAndPaint(path), AppError);
    path = writeLayout({"new row", "new key", "w:1", "h:1", "n:a"});
    keyb kb = loadAndPaint(path);
    EXPECT_EQ(describe(kb.rows), "[(a|||1|1)]");
}

TEST_F(LayoutFile, RowWithoutKeysIsAKeyboard) {
    const auto path = writeLayout({"new row"});
    // The pane is filled first so that any drawing would show. A single empty row paints nothing
    // and, unlike a file without rows, raises no error.
    pane.canvas().FillRect({0, 0, 531, 194});
    const QImage before = pane.canvas().image().copy();
    keyb kb = loadAndPaint(path);
    EXPECT_EQ(describe(kb.rows), "[]");
    EXPECT_EQ(firstRowWidth(kb), 0);
    EXPECT_EQ(pane.canvas().image(), before);
}

TEST_F(LayoutFile, CommentsOnlyAddNothing) {
    keyb kb = loadAndPaint(writeLayout({"new row", "new key", "n:a", "w:1", "h:1"}));
    // appendLayout adds to the loaded keyboard. Comment-only and empty files append no row and
    // give no notice, and they raise nothing because no paint follows them.
    appendLayout(kb, writeLayout({"# nothing", "#"}, "comments"));
    appendLayout(kb, writeLayout({}, "empty"));
    EXPECT_EQ(describe(kb.rows), "[(a|||1|1)]");
    EXPECT_TRUE(notices.empty());
}

TEST_F(LayoutFile, ShippedLayoutNamesEveryKeyTheLightingLooksUp) {
    keyb kb = loadAndPaint(shippedLayout());
    EXPECT_TRUE(notices.empty());
    std::vector<std::string> names = {"Space", "BackSpace", "Enter", "lShift", "rShift", "AltGr"};
    for (char c = 'a'; c <= 'z'; ++c)
        names.push_back(std::string(1, c));
    for (const auto& name : names) {
        int found = 0;
        for (const auto& row : kb.rows)
            for (const key& k : row)
                if (k.name == name) {
                    ++found;
                    EXPECT_FLOAT_EQ(k.height, 1.0f) << name;
                    if (name.size() == 1) {
                        // name[0] − 32 turns an ASCII lowercase letter into its capital, so key a
                        // must have A as its top label.
                        EXPECT_EQ(k.topLabel, std::string(1, char(name[0] - 32)));
                    }
                }
        EXPECT_EQ(found, 1) << name;
    }
}
} // namespace
