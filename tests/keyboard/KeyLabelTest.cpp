// Labels cut to the pane: huge ones cost no more than the pane, normal ones are drawn as given.
#include "KeyboardTestSupport.h"

#include "keyboard/KeyGeometry.h"
#include "keyboard/KeyLabel.h"
#include "keyboard/KeyShape.h"
#include "keyboard/KeyboardPainter.h"
#include "keyboard/LayoutFile.h"
#include "platform/AppError.h"

#include <string>

namespace {
const std::string tenMiB(std::size_t(10) << 20, 'W');

class KeyLabel : public KeyboardTest {
protected:
    // A blank image of the pane's size, drawn in the pane's font.
    struct Surface {
        explicit Surface(PaintBox& pane)
            : image(pane.width(), pane.height(), QImage::Format_RGB32), canvas(&image) {
            image.fill(toQRgb(paneColour));
            canvas.font = pane.canvas().font;
        }
        QImage image;
        Canvas canvas;
    };

    QImage painted(const keyb& kb) {
        Surface s(pane);
        paintKeyboard(kb, s.canvas);
        return s.image;
    }

    keyb load(const std::filesystem::path& path) { return loadLayout(path); }
    keyb load(const std::vector<std::string>& lines) { return loadLayout(writeLayout(lines)); }

    // One row: the top label on a key between two ordinary keys.
    static std::vector<std::string> rowWithLabel(const std::string& label) {
        return {"new row", "new key", "t:Q", "w:1",     "h:1", "new key", "t:" + label,
                "T:1",     "w:1,5",   "h:1", "new key", "t:E", "w:1",     "h:1"};
    }
};

// Every label of the shipped layout at every pane width, down to panes where the keyboard
// sticks out on both sides, gives the pixels of drawing each label whole.
TEST_F(KeyLabel, ShippedLabelsLookAsDrawnWhole) {
    const keyb kb = load(shippedLayout());
    for (const int width : {531, 700, 300, 120, 30}) {
        setPaneWidth(width);
        Surface expected(pane);
        keyRectangles(kb, width, [&](const KeyRect& r) {
            drawKeyFace(expected.canvas, r.left, r.top, r.right, r.bottom, clSilver, clWhite);
            expected.canvas.brush.style = BrushStyle::Clear;
            expected.canvas.TextOut(r.left + 5, r.top + 2, r.k->topLabel);
            expected.canvas.TextOut(r.left + 5, r.top + 15, r.k->bottomLabel);
        });
        EXPECT_EQ(painted(kb), expected.image) << width;

        // Each label that starts in the pane is either drawn whole where it is or not at all;
        // of one past the right edge only the ink of its first letters can reach in.
        keyRectangles(kb, width, [&](const KeyRect& r) {
            const std::string& text = r.k->topLabel;
            const VisibleLabel part = visibleLabel(pane.canvas(), r.left + 5, r.top + 2, text);
            if (!part.text.empty() && r.left + 5 < width) {
                EXPECT_EQ(part.text.data(), text.data()) << text << " at " << r.left;
                EXPECT_EQ(part.text.size(), text.size()) << text << " at " << r.left;
                EXPECT_EQ(part.x, r.left + 5);
            }
        });
    }
}

// Just outside the pane a glyph's ink may still reach in (InkReachingIntoThePaneIsDrawn); a few
// line heights out nothing can.
TEST_F(KeyLabel, NothingOfALabelOutsideThePane) {
    const std::string label = "Caps Lock";
    const int w = pane.canvas().TextWidth(label), h = pane.canvas().TextHeight(label);
    const int far = 5 * h;
    struct Case {
        std::int64_t x, y;
        bool shown;
    } cases[] = {
        {0, 0, true},
        {-w + 1, 0, true},
        {-w, 0, true},
        {-w - far, 0, false},
        {530, 0, true},
        {531, 0, true},
        {531 + far, 0, false},
        {0, 193, true},
        {0, 194, true},
        {0, 194 + far, false},
        {0, -h + 1, true},
        {0, -h, true},
        {0, -h - far, false},
        {std::int64_t(1) << 40, 0, false},
        {-(std::int64_t(1) << 40), 0, false},
    };
    for (const auto& c : cases) {
        const VisibleLabel part = visibleLabel(pane.canvas(), c.x, c.y, label);
        EXPECT_EQ(!part.text.empty(), c.shown) << c.x << "," << c.y;
    }
    EXPECT_TRUE(visibleLabel(pane.canvas(), 0, 0, "").text.empty());
}

// Glyphs sit at fractional positions and may reach out of their advance and line height: a
// label just outside the pane still draws the ink that reaches in, as when drawn whole. (Found
// by fuzz_layout: "*" ending at the pane's left edge lost its last column of ink.)
TEST_F(KeyLabel, InkReachingIntoThePaneIsDrawn) {
    QFont keyLabels(QStringLiteral("Liberation Sans"));
    keyLabels.setPixelSize(11);
    for (const QFont& font : {pane.canvas().font.qfont, keyLabels}) {
        for (const std::string label : {"*", "j", "\xD3", "W", "Caps Lock"}) {
            Surface probe(pane);
            probe.canvas.font.qfont = font;
            const int w = probe.canvas.TextWidth(label), h = probe.canvas.TextHeight(label);
            const std::int64_t positions[][2] = {
                {-w, 2}, {-w - 1, 2}, {pane.width(), 2},  {pane.width() + 1, 2},
                {5, -h}, {5, -h - 1}, {5, pane.height()}, {5, pane.height() + 1}};
            for (const auto& [x, y] : positions) {
                Surface cut(pane), whole(pane);
                cut.canvas.font.qfont = whole.canvas.font.qfont = font;
                cut.canvas.brush.style = whole.canvas.brush.style = BrushStyle::Clear;
                const VisibleLabel part = visibleLabel(cut.canvas, x, y, label);
                if (!part.text.empty())
                    cut.canvas.TextOut(int(part.x), int(y), std::string(part.text));
                whole.canvas.TextOut(int(x), int(y), label);
                EXPECT_EQ(cut.image, whole.image)
                    << font.family().toStdString() << ": " << label << " at " << x << "," << y;
            }
        }
    }
}

// A 10 MiB label used to be laid out whole at every repaint, for seconds.
TEST_F(KeyLabel, HugeLabelIsCutToThePane) {
    const std::int64_t advance = pane.canvas().TextWidth("W");
    for (const std::int64_t x : {std::int64_t(5), std::int64_t(-300), std::int64_t(500),
                                 std::int64_t(-1'000'000), std::int64_t(-50'000'000)}) {
        const VisibleLabel part = visibleLabel(pane.canvas(), x, 2, tenMiB);
        ASSERT_FALSE(part.text.empty()) << x;
        // The pane, a margin of a few line heights each side, and a pane width on the left.
        EXPECT_LT(std::int64_t(part.text.size()) * advance, 3 * 531 + 200) << x;
        EXPECT_LE(part.x, std::max<std::int64_t>(x, -531)) << x;
        EXPECT_GE(part.x + pane.canvas().TextWidth(std::string(part.text)), 531) << x;
    }
    // Ending a few line heights left of the pane, the label shows nothing, however long.
    const std::int64_t far = 5 * pane.canvas().TextHeight("W");
    EXPECT_TRUE(visibleLabel(pane.canvas(), -std::int64_t(tenMiB.size()) * advance - far, 2, tenMiB)
                    .text.empty());
}

// Kerning draws "AV" some 15 % narrower than its letters alone: the cut still reaches past the
// pane in the drawn text.
TEST_F(KeyLabel, CutReachesPastThePaneInShapedText) {
    std::string label;
    for (int i = 0; i < 20000; ++i)
        label += "AV";
    for (const std::int64_t x : {0, 400}) {
        const VisibleLabel part = visibleLabel(pane.canvas(), x, 2, label);
        EXPECT_GE(x + pane.canvas().TextWidth(std::string(part.text)), pane.width()) << x;
        EXPECT_LT(part.text.size(), 200u) << x;
    }
}

// The old painting laid such a label out whole, at every repaint, and drew it differently.
TEST_F(KeyLabel, KeyboardWithA10MiBLabelPaintsAsWithItsVisiblePart) {
    std::string kerned;
    for (int i = 0; i < 100'000; ++i)
        kerned += "AV";
    struct Case {
        std::string huge, visible; // the visible part reaches far past the pane
    } cases[] = {{tenMiB, std::string(400, 'W')}, {kerned, kerned.substr(0, 800)}};
    for (const auto& c : cases) {
        const keyb huge = load(rowWithLabel(c.huge));
        const keyb visible = load(rowWithLabel(c.visible));
        for (const int width : {531, 200}) {
            setPaneWidth(width);
            EXPECT_EQ(painted(huge), painted(visible)) << c.visible.substr(0, 2) << width;
            keyRectangles(huge, width, [&](const KeyRect& r) {
                const VisibleLabel part =
                    visibleLabel(pane.canvas(), r.left + 5, r.top + 2, r.k->topLabel);
                EXPECT_LT(part.text.size(), 200u);
            });
        }
    }
}

// The label's key far left of the pane, under a first row of a million keys: the label still
// runs across the pane.
TEST_F(KeyLabel, LabelFromFarLeftOfThePaneIsCutOnBothSides) {
    const keyb kb = load(
        {"new row", "new key", "w:1e6", "h:1", "new row", "new key", "t:" + tenMiB, "w:1", "h:1"});
    bool drawn = false;
    keyRectangles(kb, pane.width(), [&](const KeyRect& r) {
        if (r.k->topLabel.size() != tenMiB.size())
            return;
        EXPECT_LT(r.left, -1'000'000);
        const VisibleLabel part = visibleLabel(pane.canvas(), r.left + 5, r.top + 2, tenMiB);
        EXPECT_LT(part.text.size(), 300u);
        drawn = !part.text.empty();
    });
    EXPECT_TRUE(drawn);
    const QImage image = painted(kb);
    const int middleOfTheText = 10 + 33 + 2 + pane.canvas().TextHeight("W") / 2;
    int inked = 0;
    for (int x = 0; x < pane.width(); ++x)
        inked += image.pixel(x, middleOfTheText) != toQRgb(paneColour);
    EXPECT_GT(inked, pane.width() / 10);
}

// A width of a megabyte of digits was quoted whole in its box.
TEST_F(KeyLabel, HugeValueIsQuotedCutShort) {
    const std::string digits(std::size_t(1) << 20, '7');
    try {
        load({"new row", "new key", "w:" + digits});
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'") + QString(60, u'7') +
                                   QStringLiteral("…' is not a valid floating point value"));
    }
    // Up to 60 characters the value is quoted as it is.
    const std::string sixty = std::string(59, '1') + "x";
    try {
        load({"new row", "new key", "h:" + sixty});
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'") + QString::fromStdString(sixty) +
                                   QStringLiteral("' is not a valid floating point value"));
    }
}
} // namespace
