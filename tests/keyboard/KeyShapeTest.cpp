/*
 * Checks the key drawing routines pixel by pixel on a 64×48 image filled with teal, so any pixel
 * they should not touch shows as teal. blendColour is tested first, since drawKeyFace shades each
 * row of the face as a blend between the key's two colours and frames it with cut corners.
 * drawKeyFrame draws that frame alone. drawKey adds the two labels to the face. Huge, inverted and
 * off-pane rectangles check that work and ink stay within the pane, with the canvas's onChange
 * hook counting the operations.
 */
#include "KeyboardTestSupport.h"

#include "keyboard/KeyShape.h"
#include "keyboard/KeyboardPainter.h"

#include <climits>

namespace {
// Each channel moves by (to − from) × percent / 100, with the fraction dropped toward zero, and
// percent is held to 0..100. Silver to white at 30 is 192 + 18.9, giving 210; white to silver at
// 35 is 255 − 22.05, giving 233.
TEST(BlendColour, MovesEachChannelTowardTheTarget) {
    struct Case {
        TColor from, to;
        int percent;
        TColor expected;
    } cases[] = {
        {clSilver, clWhite, 30, rgbColour(210, 210, 210)},
        {clWhite, clSilver, 35, rgbColour(233, 233, 233)}, // -22.05 truncates to -22
        {clSilver, clWhite, 150, clWhite},
        {clSilver, clWhite, -5, clSilver},
        {clSilver, clWhite, 0, clSilver},
        {clSilver, clWhite, 100, clWhite},
        {clGreen, clLime, 93, rgbColour(0, 246, 0)},
        {clMaroon, clRed, 50, rgbColour(191, 0, 0)},
        {rgbColour(10, 200, 30), rgbColour(250, 0, 31), 50, rgbColour(130, 100, 30)},
        {rgbColour(255, 0, 128), rgbColour(0, 255, 128), 99, rgbColour(3, 252, 128)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(blendColour(c.from, c.to, c.percent), c.expected)
            << c.from << " " << c.to << " " << c.percent;
}

// greyAt gives −1 for a non-grey pixel, which no expected grey matches, so a colour cast fails the
// check.
class KeyShape : public ::testing::Test {
protected:
    KeyShape() : image(64, 48, QImage::Format_RGB32), canvas(&image) { image.fill(toQRgb(clTeal)); }
    int greyAt(int x, int y) const { return grey(canvas.Pixel(x, y)); }

    QImage image;
    Canvas canvas;
};

// Half way to white, as the side light does.
int lightened(int v) {
    // Integer arithmetic: 210 gives 210 + 45 × 50 / 100 = 232 and 212 gives 233, the values
    // checked at rows 9 and 10.
    return v + (255 - v) * 50 / 100;
}

TEST_F(KeyShape, UnlitKeyIsShadedGreyPixelByPixel) {
    drawKeyFace(canvas, 0, 0, 31, 30, clSilver, clWhite);

    // Rows 0 and 30 are the frame (192). Rows 1 to 9 fall from 233 toward silver. Row 10 starts
    // the lower band at 212, and the rows below climb toward white.
    const int column10[31] = {192, 233, 232, 230, 229, 228, 227, 225, 223, 222, 212,
                              214, 217, 219, 220, 223, 225, 227, 229, 231, 233, 236,
                              237, 239, 242, 244, 246, 248, 250, 252, 192};
    for (int y = 0; y <= 30; ++y)
        EXPECT_EQ(greyAt(10, y), column10[y]) << "row " << y;
    // The face is the same across, from column 2 to column 29.
    for (int y = 1; y <= 29; ++y)
        for (int x = 2; x <= 29; ++x)
            ASSERT_EQ(greyAt(x, y), column10[y]) << x << "," << y;

    // The inner columns are lightened by half; at row 9 from the lower band's 210.
    for (int y = 2; y <= 28; ++y) {
        const int expected = lightened(y == 9 ? 210 : column10[y]);
        EXPECT_EQ(greyAt(1, y), expected) << "row " << y;
        EXPECT_EQ(greyAt(30, y), expected) << "row " << y;
    }
    EXPECT_EQ(greyAt(1, 9), 232);
    EXPECT_EQ(greyAt(1, 10), 233);

    // Frame with cut corners.
    for (auto [x, y] : {std::pair{1, 1}, {1, 29}, {30, 1}, {30, 29}})
        EXPECT_EQ(greyAt(x, y), 192) << x << "," << y;
    for (int i = 1; i <= 29; ++i) {
        EXPECT_EQ(greyAt(0, i), 192);
        EXPECT_EQ(greyAt(31, i), 192);
    }
    for (int i = 1; i <= 30; ++i) {
        EXPECT_EQ(greyAt(i, 0), 192);
        EXPECT_EQ(greyAt(i, 30), 192);
    }
    // The outermost corner pixels are cut off, so the teal shows there.
    for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 30}, {31, 30}})
        EXPECT_EQ(canvas.Pixel(x, y), clTeal) << x << "," << y;
    // Nothing outside the rectangle.
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(canvas.Pixel(32, i), clTeal);
    // Right and bottom are the last drawn pixels, not one past them.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(canvas.Pixel(i, 31), clTeal);
}

// Whatever the colours, rows 0 and 30 take the frame colour and row 28 the 93 percent blend:
// green's 128 + 127 × 93 / 100 gives 246, and maroon toward red gives the same.
TEST_F(KeyShape, LitColoursFollowTheSamePattern) {
    drawKeyFace(canvas, 0, 0, 31, 30, clGreen, clLime);
    EXPECT_EQ(canvas.Pixel(10, 0), clGreen);
    EXPECT_EQ(canvas.Pixel(10, 28), rgbColour(0, 246, 0));
    drawKeyFace(canvas, 0, 0, 31, 30, clMaroon, clRed);
    EXPECT_EQ(canvas.Pixel(10, 30), clMaroon);
    EXPECT_EQ(canvas.Pixel(10, 28), rgbColour(246, 0, 0));
}

// Edges run between the corners, each corner pixel sits one step in diagonally, and the inside
// stays teal.
TEST_F(KeyShape, FrameAloneKeepsTheInside) {
    drawKeyFrame(canvas, 2, 3, 12, 9, clRed);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool edge = ((y == 3 || y == 9) && x >= 3 && x <= 11) ||
                              ((x == 2 || x == 12) && y >= 4 && y <= 8);
            const bool corner = (x == 3 || x == 11) && (y == 4 || y == 8);
            ASSERT_EQ(canvas.Pixel(x, y), edge || corner ? clRed : clTeal) << x << "," << y;
        }
}

// A face taller than the pane is shaded as its size says, and drawn only where the pane is.
TEST_F(KeyShape, HugeKeyIsClippedToThePane) {
    // Counting the canvas operations bounds the work drawKeyFace does, whatever the key's size.
    int operations = 0;
    canvas.onChange = [&] { ++operations; };
    drawKeyFace(canvas, 0, 0, 31, INT_MAX, clSilver, clWhite);
    EXPECT_LT(operations, 1000);
    // Upper band: (H / 2 + 5) * 100 / (H + H / 2) is 33 percent from white toward silver.
    EXPECT_EQ(greyAt(10, 5), 235);
    // The same 235 as at row 5, which is 255 − 20.79 truncated: over a band this tall, 42 rows do
    // not change the truncated percent.
    EXPECT_EQ(greyAt(10, 47), 235);

    operations = 0;
    drawKeyFace(canvas, INT_MIN, INT_MIN, INT_MAX, INT_MAX, clGreen, clLime);
    EXPECT_LT(operations, 1000);
    // The pane lies in the middle of the lower band: half way from green to lime.
    EXPECT_EQ(canvas.Pixel(30, 30), rgbColour(0, 191, 0));

    // Keys wholly past the bottom right or the top left of the pane cause no canvas operation, not
    // even for their frame.
    operations = 0;
    drawKeyFace(canvas, INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX, clGreen, clLime);
    drawKeyFace(canvas, INT_MIN, INT_MIN, INT_MIN + 1, INT_MIN + 1, clGreen, clLime);
    EXPECT_EQ(operations, 0);
}

// For each odd rectangle, nothing may be drawn more than one row beyond the span between top and
// bottom. The image is refilled for each case so that one case's ink cannot hide another's.
TEST_F(KeyShape, DegenerateKeysStayNearTheirEdges) {
    struct Case {
        int left, top, right, bottom;
    } cases[] = {
        {5, 20, 36, 20},      // height 0: no band to divide by
        {5, 20, 36, 19},      // height -1
        {5, 20, 36, 2},       // upside down
        {40, 20, 3, 40},      // right of the right edge
        {5, 20, 36, INT_MIN}, // upside down beyond the pane
    };
    for (const auto& c : cases) {
        image.fill(toQRgb(clTeal));
        drawKeyFace(canvas, c.left, c.top, c.right, c.bottom, clSilver, clWhite);
        // Done in long long so that INT_MIN − 1 does not overflow.
        const long long lo = std::min(c.top, c.bottom) - 1LL;
        const long long hi = std::max(c.top, c.bottom) + 1LL;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                if (y < lo || y > hi) {
                    ASSERT_EQ(canvas.Pixel(x, y), clTeal) << c.bottom << ": " << x << "," << y;
                }
    }
}

// drawKey is compared with a reference made of drawKeyFace plus two TextOut calls at (left + 5,
// top + 2) and (left + 5, top + 15), here (25, 8) and (25, 21). The reference draws with a clear
// brush, so the red brush colour set here must not show behind the labels.
TEST_F(KeyShape, LabelsSitAtFixedOffsetsWithAClearBrush) {
    canvas.font.qfont = QFont(QStringLiteral("DejaVu Sans"));
    canvas.font.qfont.setPixelSize(11);
    canvas.font.color = rgbColour(0, 0, 255);
    canvas.brush.color = clRed;
    QImage expected = image.copy();
    Canvas reference(&expected);
    reference.font = canvas.font;

    const key k{"", "Ag", "\xB3y", 1, 1}; // "ły"
    drawKey(canvas, k, 20, 6, 51, 36, clSilver, clWhite);

    drawKeyFace(reference, 20, 6, 51, 36, clSilver, clWhite);
    const QImage faceOnly = expected.copy();
    reference.brush.style = BrushStyle::Clear;
    reference.TextOut(25, 8, k.topLabel);
    reference.TextOut(25, 21, k.bottomLabel);

    // Guards the comparison: the labels must add ink, so a drawKey that drew no text could not
    // pass.
    EXPECT_NE(expected, faceOnly);
    EXPECT_EQ(image, expected);
    EXPECT_EQ(canvas.brush.style, BrushStyle::Clear);
}

// Keys at the extremes of int draw nothing. A key ending left of x = 0 puts no face in the pane,
// and only a label long enough to reach across x = 0 from left + 5 changes the image.
TEST_F(KeyShape, LabelsFarOutsideThePaneAreSkipped) {
    key k{"", "W", "W", 1, 1};
    const QImage before = image.copy();
    drawKey(canvas, k, INT_MAX - 3, INT_MAX - 3, INT_MAX, INT_MAX, clSilver, clWhite);
    drawKey(canvas, k, INT_MIN, INT_MIN, INT_MIN + 31, INT_MIN + 30, clSilver, clWhite);
    EXPECT_EQ(image, before);
    // A label may stick out of its key into the pane.
    drawKey(canvas, k, -40, 0, -9, 30, clSilver, clWhite);
    EXPECT_EQ(image, before);
    const key wide{"", std::string(40, 'W'), "", 1, 1};
    drawKey(canvas, wide, -40, 0, -9, 30, clSilver, clWhite);
    EXPECT_NE(image, before);
}
} // namespace
