// Layout files no one should write: each gives its message or a keyboard that paints and lights
// within the pane, never a crash, a hang or work without bound.
#include "KeyboardTestSupport.h"

#include "keyboard/KeyGeometry.h"
#include "platform/Guard.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
using namespace std::string_literals;

const char* const title = "Kalvo 1.3";

struct HostileLayout {
    const char* what;
    std::string (*bytes)();
    const char* error; // the error that ends the loading, UTF-8
    // For a layout that loads: its rows and keys, and the first key as name|top|bottom|w|h,
    // a label over 40 bytes given by its length.
    std::size_t rows = 0;
    std::size_t keys = 0;
    std::string firstKey = {};
    const char* paintError = nullptr; // the box painting the keyboard shows, UTF-8
};

void PrintTo(const HostileLayout& l, std::ostream* os) {
    *os << l.what;
}

void putLabel(std::ostream& out, const std::string& s) {
    if (s.size() > 40)
        out << '<' << s.size() << " bytes>";
    else
        out << s;
}

std::string describe(const key& k) {
    std::ostringstream out;
    out << k.name << '|';
    putLabel(out, k.topLabel);
    out << '|';
    putLabel(out, k.bottomLabel);
    out << '|' << k.width << '|' << k.height;
    return out.str();
}

// One row of one key "a" with the given size lines, CR LF after each line.
std::string keyA(const std::string& sizes) {
    return "new row\r\nnew key\r\nn:a\r\nt:A\r\n" + sizes + "new key\r\nn:b\r\nw:1\r\nh:1\r\n";
}

std::string repeated(const std::string& head, const std::string& unit, int times) {
    std::string s = head;
    for (int i = 0; i < times; ++i)
        s += unit;
    return s;
}

const HostileLayout hostileLayouts[] = {
    {"huge sizes", [] { return keyA("w:1e30\r\nh:-1e30\r\n"); }, {}, 1, 2, "a|A||1e+30|-1e+30"},
    {"largest float", [] { return keyA("w:3,4e38\r\nh:1\r\n"); }, {}, 1, 2, "a|A||3.4e+38|1"},
    {"tiny sizes", [] { return keyA("w:1e-30\r\nh:-1e-30\r\n"); }, {}, 1, 2, "a|A||1e-30|-1e-30"},
    {"below the smallest double reads as zero",
     [] { return keyA("w:1e-999\r\nh:1\r\n"); },
     {},
     1,
     2,
     "a|A||0|1"},
    {"two separators", [] { return keyA("w:1,5,5\r\n"); },
     "'1,5,5' is not a valid floating point value"},
    {"nan", [] { return keyA("h:nan\r\n"); }, "'nan' is not a valid floating point value"},
    {"inf", [] { return keyA("w:-inf\r\n"); }, "'-inf' is not a valid floating point value"},
    {"past the float range", [] { return keyA("w:1e39\r\n"); },
     "'1e39' is not a valid floating point value"},
    {"past the double range", [] { return keyA("w:1e999\r\n"); },
     "'1e999' is not a valid floating point value"},
    {"hex float", [] { return keyA("w:0x1p3\r\n"); },
     "'0x1p3' is not a valid floating point value"},
    {"10,000 keys in a row",
     [] { return repeated("new row\r\n", "new key\r\nn:a\r\nt:A\r\nw:1\r\nh:1\r\n", 10000); },
     {},
     1,
     10000,
     "a|A||1|1"},
    {"5,000 rows",
     [] { return repeated("", "new row\r\nnew key\r\nn:a\r\nt:A\r\nw:1\r\nh:1\r\n", 5000); },
     {},
     5000,
     5000,
     "a|A||1|1"},
    {"10 MiB label",
     [] { return keyA("t:" + std::string(std::size_t(10) << 20, 'W') + "\r\nw:1\r\nh:1\r\n"); },
     {},
     1,
     2,
     "a|<10485760 bytes>||1|1"},
    {"NUL bytes are left out of the lines",
     [] { return "new\0 row\r\nnew key\r\nn:\0a\r\nw:1\0\r\nh:1\r\n\0\r\n"s; },
     {},
     1,
     1,
     "a|||1|1"},
    {"CR alone ends the lines",
     [] { return std::string("new row\rnew key\rn:a\rT:x\rw:1\rh:1\r\rnew key\rn:b\r"); },
     {},
     1,
     2,
     "a||x|1|1"},
    {"only CR bytes: no row to paint",
     [] { return std::string(100000, '\r'); },
     {},
     0,
     0,
     {},
     "List index out of bounds (0)"},
};

class HostileLayoutFile : public KeyboardTest, public ::testing::WithParamInterface<HostileLayout> {
protected:
    // A walk that never ends stops the program with SIGALRM instead of hanging the run.
    void SetUp() override {
        KeyboardTest::SetUp();
        ::alarm(60);
    }
    void TearDown() override {
        ::alarm(0);
        KeyboardTest::TearDown();
    }
};

TEST_P(HostileLayoutFile, GivesItsMessageOrAKeyboardWithinThePane) {
    const HostileLayout& c = GetParam();
    const auto path = std::filesystem::path(dir.path().toStdString()) / "layout";
    {
        std::ofstream out(path, std::ios::binary);
        const std::string bytes = c.bytes();
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }

    // As the program builds its keyboard: an error leaves none.
    std::unique_ptr<keyb> kb;
    try {
        kb = std::make_unique<keyb>(loadLayout(path));
    } catch (const AppError& e) {
        EXPECT_EQ(e.message().toStdString(), c.error ? c.error : "(no error)");
    }
    EXPECT_TRUE(notices.empty());
    if (c.error) {
        EXPECT_FALSE(kb);
        return;
    }
    ASSERT_TRUE(kb);
    ASSERT_EQ(kb->rows.size(), c.rows);
    std::size_t keys = 0;
    for (const auto& row : kb->rows)
        keys += row.size();
    EXPECT_EQ(keys, c.keys);
    if (keys > 0) {
        EXPECT_EQ(describe(kb->rows[0][0]), c.firstKey);
    }

    // Painting and lighting touch the pane a bounded number of times, whatever the file holds:
    // drawing every key of the long row or of the many rows would go far past the bound.
    int operations = 0;
    pane.canvas().onChange = [&] { ++operations; };
    guard([&] {
        paintKeyboard(*kb, pane.canvas());
        for (const LightMode mode :
             {LightMode::Next, LightMode::Correct, LightMode::Wrong, LightMode::Unlit})
            for (const char* ch : {"a", "A", " "})
                lightKeys(*kb, pane.canvas(), ch, mode);
    });
    if (c.paintError) {
        ASSERT_EQ(shownBoxes().size(), 1u);
        EXPECT_EQ(shownBoxes()[0].text.toStdString(), c.paintError);
        EXPECT_EQ(shownBoxes()[0].caption.toStdString(), title);
        return;
    }
    EXPECT_TRUE(shownBoxes().empty());
    EXPECT_GT(operations, 0);
    EXPECT_LT(operations, 100000);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileLayoutFile, ::testing::ValuesIn(hostileLayouts));
} // namespace
