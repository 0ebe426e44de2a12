#include "platform/StatusBar.h"
#include "BoxLog.h"
#include "platform/AppError.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <vector>

namespace {

class StatusBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        clearShownBoxes();
        bar.resize(600, 19);
        bar.setBackground(rgbColour(240, 240, 240));
        bar.setCanvasFont(QStringLiteral("MS Sans Serif"), 11);
        bar.OnDrawPanel = [this](Canvas& canvas, const TRect& r) {
            rects.push_back(r);
            canvas.font.color = clBlack;
            canvas.TextOut(r.left + 75, r.top + 2, "-    use any key to continue");
        };
    }

    // Pixels that differ from the background inside x0..x1 of text row y 3..15.
    int inkIn(int x0, int x1) {
        const QImage& img = bar.canvas().image();
        int n = 0;
        for (int y = 3; y < 16; ++y)
            for (int x = x0; x < x1; ++x)
                n += fromQRgb(img.pixel(x, y)) != bar.background();
        return n;
    }

    StatusBar bar;
    std::vector<TRect> rects;
};

TEST_F(StatusBarTest, SystemRepaintRefillsThePanelAndCallsOnDrawPanel) {
    bar.show();
    bar.flushPaint();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].left, 1);
    EXPECT_EQ(rects[0].top, 1);
    EXPECT_EQ(rects[0].right, 399);
    EXPECT_EQ(rects[0].bottom, 18);
    EXPECT_GT(inkIn(76, 250), 0) << "OnDrawPanel's text";
    EXPECT_EQ(inkIn(20, 70), 0);

    // Text drawn straight onto the bar shows at once...
    Canvas& canvas = bar.canvas();
    canvas.font.color = clRed;
    canvas.TextOut(28, 3, "STOP");
    EXPECT_GT(inkIn(28, 70), 0);

    // ...until a system repaint erases it and runs OnDrawPanel again.
    bar.resize(640, 19);
    bar.flushPaint();
    EXPECT_EQ(rects.size(), 2u);
    EXPECT_EQ(inkIn(20, 70), 0);
    EXPECT_GT(inkIn(76, 250), 0);
    EXPECT_TRUE(shownBoxes().empty());
}

TEST_F(StatusBarTest, RepaintIsQueuedUntilTheEventLoopRuns) {
    bar.show();
    EXPECT_TRUE(rects.empty());
    QApplication::processEvents();
    EXPECT_EQ(rects.size(), 1u);
    // Nothing pending: flushing again does nothing.
    bar.flushPaint();
    EXPECT_EQ(rects.size(), 1u);
}

TEST_F(StatusBarTest, PanelFrameIsLoweredAndNarrowerThanTheBar) {
    bar.show();
    bar.flushPaint();
    const Canvas& c = bar.canvas();
    EXPECT_LT(qGray(toQRgb(c.Pixel(0, 10))), 200) << "left edge in shadow";
    EXPECT_LT(qGray(toQRgb(c.Pixel(200, 0))), 200) << "top edge in shadow";
    EXPECT_EQ(c.Pixel(399, 10), clWhite) << "right edge lit";
    EXPECT_EQ(c.Pixel(200, 18), clWhite) << "bottom edge lit";
    EXPECT_EQ(c.Pixel(450, 10), bar.background()) << "outside the panel";
}

// The note is a word that lasts (a result waiting for the store): the runs of spaces that wipe
// the pause's text off the whole bar and the system's repaints leave it. It keeps to the right
// end, where no text drawn from the panel's side reaches.
TEST_F(StatusBarTest, TheNoteStandsAtTheRightEndAndOutlastsTheCanvas) {
    bar.resize(900, 19);
    bar.show();
    bar.flushPaint();
    // Dark pixels of the bar as shown, its children included, inside x0..x1.
    const auto shownInk = [this](int x0, int x1) {
        const QImage shot = bar.grab().toImage();
        int n = 0;
        for (int y = 2; y < 17; ++y)
            for (int x = x0; x < std::min(x1, shot.width()); ++x)
                n += qGray(shot.pixel(x, y)) < 100;
        return n;
    };
    const int right = bar.width();
    ASSERT_EQ(shownInk(401, right), 0);

    bar.setNote(QStringLiteral("Wynik czeka na zapis (baza zajęta)"));
    EXPECT_EQ(bar.note(), QStringLiteral("Wynik czeka na zapis (baza zajęta)"));
    const int note = shownInk(401, right);
    EXPECT_GT(note, 50);
    // Nothing of it in the first half of the space right of the panel.
    EXPECT_EQ(shownInk(401, (401 + right) / 2), 0);
    bar.canvas().TextOut(2, 3, std::string(129, ' '));
    EXPECT_EQ(shownInk(401, right), note);
    bar.resize(1000, 19);
    bar.flushPaint();
    EXPECT_EQ(shownInk(401, 1000), note);
    EXPECT_EQ(shownInk(401, 700), 0);

    bar.setNote(QString());
    EXPECT_EQ(shownInk(401, 1000), 0);
}

TEST_F(StatusBarTest, AnErrorInOnDrawPanelIsShownNotThrown) {
    bar.OnDrawPanel = [](Canvas&, const TRect&) { throw AppError(QStringLiteral("zły panel")); };
    bar.show();
    bar.flushPaint();
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_EQ(shownBoxes()[0].text, QStringLiteral("zły panel."));
}

} // namespace
