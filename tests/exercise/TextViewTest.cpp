// Layout, scrolling, drawing and counts of the exercise text view, read back from the pane's
// pixels.
#include "exercise/TextView.h"
#include "BoxLog.h"
#include "platform/AppError.h"
#include "platform/PaintBox.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Model text is drawn in whatever colour the canvas font has; blue keeps it apart from the
// black cursor and the green and red typed characters.
constexpr TColor modelInk = rgbColour(0, 0, 255);
const QString tooSmall = QString::fromUtf8("Obszar drukowania jest zbyt mały");

// Glyphs are antialiased, so a pixel is a blend of the pane colour and one text colour; it
// belongs to the colour whose blend it lies closest to.
char inkClass(TColor pixel) {
    struct Candidate {
        TColor colour;
        char name;
    };
    static constexpr std::array<Candidate, 4> candidates{
        {{modelInk, 'M'}, {clGreen, 'G'}, {clRed, 'R'}, {clBlack, 'K'}}};
    const double d[3] = {double(redOf(pixel) - redOf(paneColour)),
                         double(greenOf(pixel) - greenOf(paneColour)),
                         double(blueOf(pixel) - blueOf(paneColour))};
    char best = '?';
    double bestResidual = 1e18;
    for (const Candidate& c : candidates) {
        const double f[3] = {double(redOf(c.colour) - redOf(paneColour)),
                             double(greenOf(c.colour) - greenOf(paneColour)),
                             double(blueOf(c.colour) - blueOf(paneColour))};
        const double alpha =
            (d[0] * f[0] + d[1] * f[1] + d[2] * f[2]) / (f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
        double residual = 0;
        for (int i = 0; i < 3; ++i)
            residual += (d[i] - alpha * f[i]) * (d[i] - alpha * f[i]);
        if (alpha > 0 && residual < bestResidual) {
            bestResidual = residual;
            best = c.name;
        }
    }
    return best;
}

bool isInk(TColor pixel) {
    return std::abs(redOf(pixel) - redOf(paneColour)) +
               std::abs(greenOf(pixel) - greenOf(paneColour)) +
               std::abs(blueOf(pixel) - blueOf(paneColour)) >=
           60;
}

class TextViewTest : public ::testing::Test {
protected:
    PaintBox box;
    Canvas* canvas = nullptr;
    int w = 0, h = 0;
    // Only stored by the view; never dereferenced.
    alignas(keyb) unsigned char keyboardStorage[sizeof(keyb)] = {};
    keyb* const keyboard = reinterpret_cast<keyb*>(keyboardStorage);

    void SetUp() override { clearShownBoxes(); }

    void makePane(int width, int height) {
        box.setCanvasFont(QStringLiteral("Courier New"), 13);
        box.setBackground(paneColour);
        box.resize(width, height);
        canvas = &box.canvas();
        canvas->FillRect({0, 0, width, height});
        canvas->font.color = modelInk;
        w = canvas->TextWidth("X");
        h = canvas->TextHeight("X");
        // The pane font as the system maps it; the row counts below depend on these.
        ASSERT_EQ(w, 8);
        ASSERT_EQ(h, 15);
    }

    std::unique_ptr<textView> makeView(std::vector<std::string> lines) {
        return createView(std::move(lines), *canvas, canvas->width(), canvas->height(), keyboard);
    }

    // One letter per cell: '.' nothing drawn, 'M' model text, 'G' green, 'R' red, 'K' black,
    // '*' more than one colour in the cell.
    char cellAt(const textView& view, int column, int row) const {
        const int left = view.leftMargin + column * w, top = view.topMargin + row * h;
        char found = '.';
        for (int y = top; y < top + h; ++y)
            for (int x = left; x < left + w; ++x) {
                if (x < 0 || y < 0 || x >= canvas->width() || y >= canvas->height())
                    continue;
                const TColor p = canvas->Pixel(x, y);
                // The frame's right side runs through the cell after the longest line.
                if (!isInk(p) || p == clSilver)
                    continue;
                const char c = inkClass(p);
                if (found == '.')
                    found = c;
                else if (found != c)
                    return '*';
            }
        return found;
    }

    // The pane row by row as cell letters, blank cells at the end left out.
    std::vector<std::string> readRows(const textView& view, int columns) const {
        std::vector<std::string> rows;
        for (int r = 0; r < view.rowCount; ++r) {
            std::string row;
            for (int j = 0; j < columns; ++j)
                row.push_back(cellAt(view, j, r));
            row.erase(row.find_last_not_of('.') + 1);
            rows.push_back(row);
        }
        return rows;
    }
};

// What a keystroke does to the text: append or erase, then move to the next pair when the
// typed line is complete.
void press(textView& view, char ch) {
    std::string& typed = view.lines.typedLine(std::size_t(view.current));
    if (ch == '\b') {
        if (!typed.empty())
            typed.pop_back();
    } else {
        typed.push_back(ch);
    }
    if (typed.size() == view.lines[std::size_t(view.current) - 1].size()) {
        if (view.lines.size() == std::size_t(view.current) + 1) {
            view.finished = true;
        } else {
            view.current += 2;
            view.lines.addTypedLine();
        }
    }
}

void pressAll(textView& view, const std::string& keys) {
    for (char c : keys)
        press(view, c);
}

TEST_F(TextViewTest, CreateViewAddsTheFirstTypedLine) {
    makePane(300, 120);
    auto view = makeView({"abc", "de"});
    EXPECT_EQ(view->lines, (std::vector<std::string>{"abc", "", "de"}));
    EXPECT_EQ(view->current, 1);
    EXPECT_FALSE(view->finished);
    EXPECT_EQ(view->canvas, canvas);
    EXPECT_EQ(view->keyboard, keyboard);
    EXPECT_EQ(view->paneWidth, 300);
    EXPECT_EQ(view->paneHeight, 120);
    EXPECT_EQ(view->topMargin, 10);
    EXPECT_EQ(view->leftMargin, (300 - 3 * 8) / 2);
    EXPECT_EQ(view->rowCount, 6);
}

TEST_F(TextViewTest, CreateViewWithoutLinesRaisesInsteadOfCrashing) {
    makePane(300, 120);
    EXPECT_THROW(makeView({}), AppError);
}

struct RowCase {
    int height;
    int rows; // 0: too small
};

const RowCase rowCases[] = {
    {308, 18},            // 19 rows fit, rounded down to even
    {10 + 2 * 15, 2},     // exactly two rows
    {10 + 2 * 15 - 1, 0}, // one pixel less
    {10 + 3 * 15, 2},     // three rows fit, two are used
    {10 + 4 * 15 - 1, 2},
    {10 + 4 * 15, 4},
    {10, 0},
    {3, 0}, // smaller than the top margin
};

TEST_F(TextViewTest, CreateViewCountsEvenRowsAndRefusesFewerThanTwo) {
    for (const RowCase& c : rowCases) {
        SCOPED_TRACE(c.height);
        makePane(200, c.height);
        if (c.rows == 0) {
            try {
                makeView({"abc"});
                ADD_FAILURE() << "no exception";
            } catch (const AppError& e) {
                EXPECT_EQ(e.message(), tooSmall);
            }
        } else {
            EXPECT_EQ(makeView({"abc"})->rowCount, c.rows);
        }
    }
}

TEST_F(TextViewTest, PaintViewLaysOutRowsAnewForTheCurrentHeight) {
    makePane(200, 308);
    auto view = makeView({"abc", "def"});
    pressAll(*view, "abc");
    const auto linesBefore = view->lines;
    for (const RowCase& c : rowCases) {
        SCOPED_TRACE(c.height);
        view->paneHeight = c.height;
        if (c.rows == 0) {
            try {
                paintView(*view);
                ADD_FAILURE() << "no exception";
            } catch (const AppError& e) {
                EXPECT_EQ(e.message(), tooSmall);
            }
            // The view keeps its text, so the next paint with enough room works.
            EXPECT_EQ(view->lines, linesBefore);
            EXPECT_EQ(view->current, 3);
        } else {
            paintView(*view);
            EXPECT_EQ(view->rowCount, c.rows);
        }
    }
}

struct ScrollCase {
    int current;
    std::vector<std::string> rows;
};

// Model line k has 3 + k characters, so each row shows which line it holds. Completed typed
// lines start with one wrong character; the current one is "Hx" with the cursor after it.
const ScrollCase scrollCases[] = {
    {1, {"MMM", "GRK", "MMMM", "MMMMM", "MMMMMM", "MMMMMMM"}},
    {3, {"MMM", "RGG", "MMMM", "GRK", "MMMMM", "MMMMMM"}},
    {5, {"MMM", "RGG", "MMMM", "RGGG", "MMMMM", "GRK"}},
    {7, {"MMMM", "RGGG", "MMMMM", "RGGGG", "MMMMMM", "GRK"}},
    {11, {"MMMMMM", "RGGGGG", "MMMMMMM", "RGGGGGG", "MMMMMMMM", "GRK"}},
};

TEST_F(TextViewTest, ScrollingKeepsTheCurrentPairOnScreen) {
    for (const ScrollCase& c : scrollCases) {
        SCOPED_TRACE(c.current);
        makePane(200, 10 + 6 * 15);
        std::vector<std::string> model;
        for (int k = 0; k < 6; ++k)
            model.push_back(std::string(std::size_t(3 + k), 'H'));
        auto view = makeView(model);
        ASSERT_EQ(view->rowCount, 6);
        while (view->current < c.current) {
            std::string line(view->lines[std::size_t(view->current) - 1].size(), 'H');
            line[0] = 'x';
            pressAll(*view, line);
        }
        pressAll(*view, "Hx");
        paintView(*view);
        EXPECT_EQ(view->leftMargin, (200 - 8 * 8) / 2);
        EXPECT_EQ(cursorRow(*view), std::min(c.current, 5));
        EXPECT_EQ(readRows(*view, 10), c.rows);
    }
}

TEST_F(TextViewTest, ShortTextLeavesTheRowsBelowEmpty) {
    makePane(200, 10 + 6 * 15);
    auto view = makeView({"HHH"});
    paintView(*view);
    EXPECT_EQ(readRows(*view, 5), (std::vector<std::string>{"MMM", "K", "", "", "", ""}));
}

TEST_F(TextViewTest, TypedCharactersAreJudgedAgainstTheModelLineAbove) {
    makePane(300, 10 + 6 * 15);
    auto view = makeView({"aBc de", "second"});
    // Case matters, and a space is a character like any other.
    pressAll(*view, "abC");
    paintView(*view);
    EXPECT_EQ(readRows(*view, 8)[1], "GRRK");
    pressAll(*view, "\b\bBc ");
    paintView(*view);
    EXPECT_EQ(readRows(*view, 8)[1], "GGG.K") << "a right space is blank, the cursor after it";
}

// Each character of a model line stands exactly above the typed character for it, to the
// end of a long line.
TEST_F(TextViewTest, ModelAndTypedCharactersShareColumns) {
    makePane(600, 10 + 6 * 15);
    auto view = makeView({std::string(60, 'I'), "next"});
    pressAll(*view, std::string(59, 'I'));
    paintView(*view);
    auto firstInk = [&](int column, int row) {
        const int left = view->leftMargin + column * w, top = view->topMargin + row * h;
        for (int x = left; x < left + w; ++x)
            for (int y = top; y < top + h; ++y)
                if (isInk(canvas->Pixel(x, y)))
                    return x - left;
        return -1;
    };
    for (int j = 0; j < 59; ++j) {
        ASSERT_NE(firstInk(j, 0), -1) << j;
        ASSERT_EQ(firstInk(j, 0), firstInk(j, 1)) << "column " << j;
    }
}

TEST_F(TextViewTest, KeystrokeRedrawMovesTheCursorAndErasesTheOldOne) {
    makePane(300, 10 + 6 * 15);
    auto view = makeView({"abcd", "efgh"});
    pressAll(*view, "ab");
    paintView(*view);
    ASSERT_EQ(cellAt(*view, 2, 1), 'K');

    // As a keystroke redraws: only the typed line and the cursor, directly on the pane.
    press(*view, 'x');
    drawTypedLine(*view, view->current, cursorRow(*view));
    drawCursor(*view);
    EXPECT_EQ(readRows(*view, 6)[1], "GGRK");
    EXPECT_EQ(canvas->font.color, modelInk) << "font colour restored";
    EXPECT_EQ(canvas->brush.color, paneColour);
}

TEST_F(TextViewTest, CursorIsAnUnderscoreInBlackAtTheBottomOfItsCell) {
    makePane(300, 10 + 6 * 15);
    auto view = makeView({"abcd", "efgh"});
    pressAll(*view, "abcdef");
    paintView(*view);
    // Row 3, column 2.
    const int left = view->leftMargin + 2 * w, top = view->topMargin + 3 * h;
    int darkest = 255 * 3, darkestY = -1;
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x) {
            const TColor p = canvas->Pixel(x, y);
            const int sum = redOf(p) + greenOf(p) + blueOf(p);
            if (sum < darkest) {
                darkest = sum;
                darkestY = y;
            }
        }
    EXPECT_LT(darkest, 3 * 128) << "a dark stroke in the cursor cell";
    EXPECT_GE(darkestY, top + h / 2) << "an underscore lies low in its cell";
    EXPECT_EQ(cellAt(*view, 2, 3), 'K');
    EXPECT_EQ(readRows(*view, 6),
              (std::vector<std::string>{"MMMM", "GGGG", "MMMM", "GGK", "", ""}));
}

TEST_F(TextViewTest, FinishedViewDrawsNoCursor) {
    for (const bool finished : {false, true}) {
        SCOPED_TRACE(finished);
        makePane(300, 10 + 6 * 15);
        auto view = makeView({"ab", "cd"});
        pressAll(*view, "abc");
        view->finished = finished;
        paintView(*view);
        EXPECT_EQ(readRows(*view, 5)[3], finished ? "G" : "GK");
    }
}

TEST_F(TextViewTest, FrameIsSilverAroundTheRows) {
    makePane(600, 308);
    auto view = makeView({std::string(60, 'H'), "short"});
    paintView(*view);
    ASSERT_EQ(view->leftMargin, 60);
    ASSERT_EQ(view->rowCount, 18);
    // Left 58, top 9, right 542 and bottom 281, both exclusive.
    const int left = 58, top = 9, right = 541, bottom = 280;
    for (int x = left; x <= right; ++x) {
        EXPECT_EQ(canvas->Pixel(x, top), clSilver) << x;
        EXPECT_EQ(canvas->Pixel(x, bottom), clSilver) << x;
    }
    for (int y = top; y <= bottom; ++y) {
        EXPECT_EQ(canvas->Pixel(left, y), clSilver) << y;
        EXPECT_EQ(canvas->Pixel(right, y), clSilver) << y;
    }
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{left - 1, top},
                                                               {right + 1, top},
                                                               {left, top - 1},
                                                               {left, bottom + 1},
                                                               {right, bottom + 1},
                                                               {left + 1, top + 1},
                                                               {right - 1, bottom - 1}})
        EXPECT_EQ(canvas->Pixel(x, y), paneColour) << x << "," << y;
    EXPECT_EQ(canvas->brush.color, paneColour) << "brush colour restored";
    EXPECT_EQ(canvas->font.color, modelInk);
}

TEST_F(TextViewTest, PaintClearsWhatWasThereBefore) {
    makePane(300, 10 + 6 * 15);
    auto view = makeView({"HHHHHHHH", "HHHHHHHH"});
    pressAll(*view, "HHHHHHHH");
    paintView(*view);
    // The same view, narrower text: the old cells must not survive a repaint.
    view->lines = ViewLines(
        std::make_shared<const ModelLines>(std::vector<std::string>{"HH", "HH"}), {"HH", ""});
    paintView(*view);
    EXPECT_EQ(view->leftMargin, (300 - 16) / 2);
    for (int r = 0; r < 6; ++r)
        for (int x = 0; x < view->leftMargin - 2; ++x)
            ASSERT_FALSE(isInk(canvas->Pixel(x, view->topMargin + r * h + 7))) << x << "," << r;
}

TEST_F(TextViewTest, ModelLinesUseTheCanvasFontColourOfTheMoment) {
    makePane(300, 10 + 6 * 15);
    auto view = makeView({"HHH", "HHH"});
    canvas->font.color = clGreen;
    paintView(*view);
    EXPECT_EQ(readRows(*view, 4), (std::vector<std::string>{"GGG", "K", "GGG", "", "", ""}));
    EXPECT_EQ(canvas->font.color, clGreen);
}

struct CentreCase {
    int paneWidth;
    std::size_t longest;
    int leftMargin;
};

TEST_F(TextViewTest, CentreTextCentresTheLongestLine) {
    const CentreCase cases[] = {
        {600, 60, 60},  {601, 60, 60},  // half pixels are dropped
        {100, 20, -30}, {101, 20, -29}, // toward zero, not down
        {8, 1, 0},      {7, 1, 0},      // -1/2 is 0
    };
    makePane(200, 100);
    for (const CentreCase& c : cases) {
        SCOPED_TRACE(c.paneWidth);
        auto view = makeView({"a", std::string(c.longest, 'w'), "b"});
        view->paneWidth = c.paneWidth;
        centreText(*view);
        EXPECT_EQ(view->leftMargin, c.leftMargin);
    }
}

TEST_F(TextViewTest, PaintCentresForTheCurrentWidth) {
    makePane(400, 100);
    auto view = makeView({std::string(10, 'H')});
    paintView(*view);
    EXPECT_EQ(view->leftMargin, 160);
    view->paneWidth = 200;
    paintView(*view);
    EXPECT_EQ(view->leftMargin, 60);
    EXPECT_EQ(canvas->Pixel(58, 9), clSilver);
    EXPECT_EQ(readRows(*view, 11)[0], std::string(10, 'M'));
}

TEST_F(TextViewTest, LineWiderThanThePaneIsCutAtBothSides) {
    makePane(100, 10 + 6 * 15 + 8);
    auto view = makeView({std::string(20, 'H'), std::string(10, 'H')});
    pressAll(*view, "HHHHx");
    paintView(*view);
    ASSERT_EQ(view->leftMargin, -30);
    // The frame's sides lie outside the pane; its top and bottom cross all of it.
    for (int x = 0; x < 100; ++x) {
        EXPECT_EQ(canvas->Pixel(x, 9), clSilver) << x;
        EXPECT_EQ(canvas->Pixel(x, 100), clSilver) << x;
    }
    // Cells 4 to 15 lie wholly inside the pane.
    const auto rows = readRows(*view, 20);
    EXPECT_EQ(rows[0].substr(4, 12), std::string(12, 'M'));
    EXPECT_EQ(rows[1].substr(4, 2), "RK");
    // Every line starts at the same margin.
    EXPECT_EQ(rows[2].size(), 10u);
    EXPECT_EQ(rows[2].substr(4), "MMMMMM");
    // The cells cut by the pane's edges show the same pixels as whole cells: cell 3 starts at
    // x -6, cell 16 at x 98.
    for (int y = 10; y < 10 + h; ++y) {
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(canvas->Pixel(x, y), canvas->Pixel(x + 8, y)) << x << "," << y;
        for (int x = 98; x < 100; ++x)
            EXPECT_EQ(canvas->Pixel(x, y), canvas->Pixel(x - 8, y)) << x << "," << y;
    }
}

TEST_F(TextViewTest, HugeLineShowsTheColumnsInThePane) {
    makePane(100, 10 + 6 * 15 + 8);
    auto view = makeView({std::string(3'000'000, 'H'), "next"});
    view->lines.typedLine(1) = std::string(1'500'000, 'H') + "x";
    paintView(*view);
    EXPECT_EQ(view->leftMargin, (100 - 24'000'000) / 2);
    EXPECT_EQ(canvas->Pixel(0, 9), clSilver);
    EXPECT_EQ(canvas->Pixel(99, 100), clSilver);
    // Column 1,499,994 starts at x 2: the model line across the pane, the typed line up to
    // its wrong last character and the cursor.
    const int base = 1'499'994;
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(cellAt(*view, base + i, 0), 'M') << i;
    std::string typedRow;
    for (int i = 0; i < 12; ++i)
        typedRow.push_back(cellAt(*view, base + i, 1));
    EXPECT_EQ(typedRow, "GGGGGGRK....");
    EXPECT_EQ(cursorRow(*view), 1);
    EXPECT_EQ(totalCount(*view), 3'000'004);
    EXPECT_EQ(typedCount(*view), 1'500'001);
    EXPECT_EQ(errorCount(*view), 1);
}

// Enter and Tab have no one-column glyph; they still take exactly one cell.
TEST_F(TextViewTest, ControlCharactersTakeOneCell) {
    for (const char typed : {'\r', '\t'}) {
        SCOPED_TRACE(int(typed));
        makePane(300, 10 + 6 * 15);
        auto view = makeView({"abcde", "f"});
        pressAll(*view, "abc");
        paintView(*view);
        press(*view, typed);
        drawTypedLine(*view, view->current, cursorRow(*view));
        drawCursor(*view);
        EXPECT_EQ(readRows(*view, 7)[1], "GGG.K") << "old cursor erased, new one after";
        // The frame's right side, one cell past the fifth column, stays intact.
        const int right = view->paneWidth - view->leftMargin + 1;
        for (int y = view->topMargin + h; y < view->topMargin + 2 * h; ++y)
            EXPECT_EQ(canvas->Pixel(right, y), clSilver) << y;
    }
}

struct CountStep {
    char key;
    std::int32_t typed, errors;
};

TEST_F(TextViewTest, CountsFollowTypingAndBackspace) {
    const CountStep steps[] = {
        {'a', 1, 0},  {'x', 2, 1},  {'\b', 1, 0},
        {'\b', 0, 0}, {'\b', 0, 0},              // an empty typed line stays empty
        {'a', 1, 0},  {'b', 2, 0},  {'q', 3, 1}, // completes the line with an error
        {'d', 4, 1},  {'\b', 3, 1},              // errors in completed lines still count
        {'\b', 3, 1}, {'D', 4, 2},  {'\b', 3, 1},
        {'d', 4, 1},  {'e', 5, 1}, // the last character finishes the text
    };
    makePane(300, 120);
    auto view = makeView({"abc", "de"});
    EXPECT_EQ(totalCount(*view), 5);
    EXPECT_EQ(typedCount(*view), 0);
    EXPECT_EQ(errorCount(*view), 0);
    int n = 0;
    for (const CountStep& s : steps) {
        SCOPED_TRACE(n++);
        press(*view, s.key);
        EXPECT_EQ(typedCount(*view), s.typed);
        EXPECT_EQ(errorCount(*view), s.errors);
        EXPECT_EQ(totalCount(*view), 5);
    }
    EXPECT_TRUE(view->finished);
}

TEST_F(TextViewTest, CountsOverAManyLineText) {
    makePane(300, 120);
    std::vector<std::string> model(50'000, std::string(60, 'a'));
    model.back() = "end";
    auto view = makeView(model);
    const std::int32_t total = 49'999 * 60 + 3;
    EXPECT_EQ(totalCount(*view), total);

    // 29,999 lines typed, every second one with a wrong first character, and half a line.
    std::vector<std::string> typed;
    for (int k = 0; k < 29'999; ++k) {
        typed.push_back(std::string(60, 'a'));
        typed.back()[0] = k % 2 == 0 ? 'b' : 'a';
    }
    typed.push_back(std::string(30, 'a'));
    view->lines = ViewLines(view->lines.sharedModel(), std::move(typed));
    view->current = 2 * 29'999 + 1;
    EXPECT_EQ(typedCount(*view), 29'999 * 60 + 30);
    EXPECT_EQ(errorCount(*view), 15'000);
    EXPECT_EQ(totalCount(*view), total);
}

// More characters than a 32-bit count holds: the counts stop at its maximum.
} // namespace
