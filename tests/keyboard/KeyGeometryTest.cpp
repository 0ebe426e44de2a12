/*
 * Checks key placement on the pane. keyRectangles walks the keys of a loaded layout row by row and
 * reports each key's rectangle, firstRowWidth measures the first row, and keyboardLeft centres
 * that row in the pane. The tests build layouts line by line, load and paint them with fixture
 * helpers, and compare the rectangles. They cover whole and fractional widths, zero and negative
 * sizes, a keyboard wider than the pane, a missing first row, and sizes large enough to saturate
 * at the int range.
 */
#include "KeyboardTestSupport.h"

#include "keyboard/KeyGeometry.h"
#include "keyboard/KeyboardPainter.h"
#include "platform/AppError.h"

#include <climits>

namespace {
struct Rect {
    int left, top, right, bottom;
    bool operator==(const Rect&) const = default;
};

void PrintTo(const Rect& r, std::ostream* os) {
    *os << '(' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ')';
}

// The rectangles of the walk, split into the rows of the model.
std::vector<std::vector<Rect>> rectangles(const keyb& kb, int paneWidth) {
    std::vector<Rect> walk;
    keyRectangles(kb, paneWidth, [&](const KeyRect& r) {
        walk.push_back({r.left, r.top, r.right, r.bottom});
    });
    // The walk is cut into pieces the size of each model row; this relies on the walk visiting
    // rows in order and each key once.
    std::vector<std::vector<Rect>> rows;
    auto next = walk.begin();
    for (const auto& row : kb.rows) {
        rows.emplace_back(next, next + std::ptrdiff_t(row.size()));
        next += std::ptrdiff_t(row.size());
    }
    // Checks that the walk gave exactly one rectangle per key, no more.
    EXPECT_EQ(next, walk.end());
    return rows;
}

// One line per key: "w:<width>" with height 1, rows separated by "|".
std::vector<std::string> layoutOf(const std::vector<const char*>& widths) {
    // Layouts start with a row, and each "|" opens another.
    std::vector<std::string> lines = {"new row"};
    for (const char* w : widths) {
        if (std::string(w) == "|") {
            lines.push_back("new row");
            continue;
        }
        lines.insert(lines.end(), {"new key", std::string("w:") + w, "h:1"});
    }
    return lines;
}

using KeyGeometry = KeyboardTest;

TEST_F(KeyGeometry, RowsOfWholeAndHalfKeysOnANarrowPane) {
    // The pane is 4 pixels narrower than the 509-pixel first row, so the keyboard starts at (505 -
    // 509) / 2 = -2.
    setPaneWidth(505);
    std::vector<const char*> widths(13, "1");
    widths.push_back("2");
    widths.push_back("|");
    widths.push_back("1,5");
    widths.insert(widths.end(), 12, "1");
    widths.push_back("0");
    keyb kb = loadAndPaint(writeLayout(layoutOf(widths)));

    // Thirteen width-1 keys take 34 pixels each (442) and the width-2 key takes 67, giving 509.
    EXPECT_EQ(firstRowWidth(kb), 509);
    EXPECT_EQ(keyboardLeft(kb, pane.width()), -2);
    const auto rows = rectangles(kb, pane.width());
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].size(), 14u);
    ASSERT_EQ(rows[1].size(), 14u);
    // A width-1 key is 31 pixels wide with a 3-pixel gap before the next one: -2..29, then 32.
    EXPECT_EQ(rows[0][0], (Rect{-2, 10, 29, 40}));
    EXPECT_EQ(rows[0][1], (Rect{32, 10, 63, 40}));
    // The last key of a row stretches to left + firstRowWidth - 3 = -2 + 509 - 3 = 504, whatever
    // its own width.
    EXPECT_EQ(rows[0][13], (Rect{440, 10, 504, 40}));
    // The width-1.5 key spans 47 pixels (-2..45), and the next key starts at 48.
    EXPECT_EQ(rows[1][0], (Rect{-2, 43, 45, 73}));
    EXPECT_EQ(rows[1][1], (Rect{48, 43, 79, 73}));
    EXPECT_EQ(rows[1][12], (Rect{422, 43, 453, 73}));
    // The zero-width last key still stretches to the first row's end.
    EXPECT_EQ(rows[1][13], (Rect{456, 43, 504, 73}));
}

// The shipped layout has five rows, 33 pixels apart from top 10, each key 30 tall. The 14th key of
// the first row is the wider one, and every row ends at 517.
TEST_F(KeyGeometry, ShippedLayoutOnTheMainPane) {
    keyb kb = loadAndPaint(shippedLayout());
    const auto rows = rectangles(kb, pane.width());
    ASSERT_EQ(rows.size(), 5u);
    ASSERT_EQ(rows[0].size(), 14u);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(rows[0][i].left, 11 + 34 * i) << i;
    EXPECT_EQ(rows[0][13].left, 453);
    EXPECT_EQ(rows[0][13].right, 517);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r].front().left, 11) << r;
        EXPECT_EQ(rows[r].back().right, 517) << r;
        for (const Rect& k : rows[r]) {
            EXPECT_EQ(k.top, 10 + 33 * int(r));
            EXPECT_EQ(k.bottom, k.top + 30);
        }
    }
}

TEST_F(KeyGeometry, SmallLayouts) {
    struct Case {
        const char* what;
        int paneWidth;
        std::vector<std::string> lines;
        int firstRowWidth, left;
        // Only these leading keys are compared; the actual row is trimmed to their count below.
        std::vector<Rect> firstRow; // its first keys
    } cases[] = {
        // 509 - 504 = -5 halves toward zero.
        {"odd negative difference",
         504,
         layoutOf({"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "2"}),
         509,
         -2,
         {{-2, 10, 29, 40}}},
        {"width 0 in the first row",
         100,
         layoutOf({"1", "0", "1"}),
         69,
         15,
         {{15, 10, 46, 40}, {49, 10, 47, 40}, {50, 10, 81, 40}}},
        {"height 2 reaches into the next row",
         100,
         {"new row", "new key", "w:1", "h:2", "new key", "w:1", "h:0,5"},
         68,
         16,
         {{16, 10, 47, 72}, {50, 10, 81, 24}}},
        {"fractions truncate",
         100,
         layoutOf({"1,3", "1,9"}),
         106,
         -3,
         {{-3, 10, 37, 40}, {40, 10, 100, 40}}},
        {"negative results truncate toward zero",
         10,
         layoutOf({"1,3", "1,9"}),
         106,
         -48,
         {{-48, 10, -7, 40}, {-5, 10, 55, 40}}},
        {"first row without keys", 100, {"new row", "new row", "new key", "w:0", "h:1"}, 0, 50, {}},
        {"negative width", 100, layoutOf({"-1", "1"}), 2, 49, {{49, 10, 14, 40}, {17, 10, 48, 40}}},
    };
    // In the expected rectangles, a zero-width key ends 2 pixels before its own left and moves the
    // next key 1 pixel on. A width of -1 moves the next key back 32 pixels, so the first row is 2
    // wide and starts at (100 - 2) / 2 = 49.
    for (const auto& c : cases) {
        setPaneWidth(c.paneWidth);
        keyb kb = loadAndPaint(writeLayout(c.lines));
        EXPECT_EQ(firstRowWidth(kb), c.firstRowWidth) << c.what;
        EXPECT_EQ(keyboardLeft(kb, pane.width()), c.left) << c.what;
        auto firstRow = rectangles(kb, pane.width()).front();
        // A row that is shorter than the expected list is not padded, so missing keys show up as a
        // mismatch.
        firstRow.resize(std::min(firstRow.size(), c.firstRow.size()));
        EXPECT_EQ(firstRow, c.firstRow) << c.what;
    }
}

TEST_F(KeyGeometry, WidthZeroInLaterRowsEndsWithTheFirstRow) {
    // They end three pixels short of left0 + firstRowWidth, with the first row's last key.
    keyb kb = loadAndPaint(writeLayout(layoutOf({"1,5", "1", "|", "1", "0", "|", "0"})));
    const auto rows = rectangles(kb, pane.width());
    const int left0 = keyboardLeft(kb, pane.width());
    // 1.5 takes 50 and 1 takes 34, giving 84.
    EXPECT_EQ(firstRowWidth(kb), 84);
    EXPECT_EQ(rows[0][1].right, left0 + 50 + 31);
    EXPECT_EQ(rows[1][1], (Rect{left0 + 34, 43, left0 + 81, 73}));
    // The single zero-width key of the last row, being last, spans the whole first row.
    EXPECT_EQ(rows[2][0], (Rect{left0, 76, left0 + 81, 106}));
}

TEST_F(KeyGeometry, NoRowIsAListIndexError) {
    keyb kb = loadAndPaint(writeLayout({"new row"}));
    // Emptying the rows after loading leaves keyboardLeft with no first row to measure.
    kb.rows.clear();
    try {
        keyboardLeft(kb, pane.width());
        FAIL();
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("List index out of bounds (0)"));
    }
}

// Sizes far beyond the pane saturate at the int range instead of overflowing.
TEST_F(KeyGeometry, HugeSizesSaturate) {
    // The first key is 1e30 wide and tall; the second row's first key is -1e30.
    keyb kb = loadAndPaint(
        writeLayout({"new row", "new key", "w:1e30", "h:1e30", "new key", "w:1", "h:1", "new row",
                     "new key", "w:-1e30", "h:-1e30", "new key", "w:0", "h:1"}));
    EXPECT_EQ(firstRowWidth(kb), INT_MAX);
    // Integer division truncates the negative difference toward zero.
    const int left0 = (531 - INT_MAX) / 2;
    EXPECT_EQ(keyboardLeft(kb, pane.width()), left0);
    const auto rows = rectangles(kb, pane.width());
    EXPECT_EQ(rows[0][0], (Rect{left0, 10, INT_MAX, INT_MAX}));
    // left0 is negative, so adding INT_MAX to it does not overflow.
    EXPECT_EQ(rows[0][1], (Rect{left0 + INT_MAX, 10, left0 + INT_MAX + 31, 40}));
    // The negative size saturates the right and bottom at INT_MIN.
    EXPECT_EQ(rows[1][0], (Rect{left0, 43, INT_MIN, INT_MIN}));
    // x went to INT_MIN, so the stretching key reaches INT_MAX - INT_MIN - 3 to the right.
    EXPECT_EQ(rows[1][1].left, INT_MIN);
    EXPECT_EQ(rows[1][1].right, INT_MAX - 3);
}
} // namespace
