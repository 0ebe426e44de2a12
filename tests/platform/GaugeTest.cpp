/*
 * Checks Gauge's value rules: progress is clamped into 0..maximum, the percentage is truncated,
 * and lowering the maximum pulls the progress down with it. It also checks that the bar and the
 * optional percentage text are drawn to match.
 */
#include "platform/Gauge.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// One row of the table: the maximum and progress that are set, then the progress the gauge must
// keep and the percentage it must report.
struct GaugeCase {
    int maximum;
    int progress;
    int storedProgress;
    int percent;
};

class GaugeValues : public ::testing::TestWithParam<GaugeCase> {};

TEST_P(GaugeValues, ProgressIsClampedAndPercentTruncated) {
    const GaugeCase c = GetParam();
    Gauge gauge;
    gauge.setMaxValue(c.maximum);
    gauge.setProgress(c.progress);
    EXPECT_EQ(gauge.progress(), c.storedProgress);
    EXPECT_EQ(gauge.percentDone(), c.percent);
}

// 399 of 400 is 99.75 and must report 99, not 100; 450 clamps to 400 and -5 to 0; a zero maximum
// leaves both progress and percentage at 0.
INSTANTIATE_TEST_SUITE_P(Gauge, GaugeValues,
                         ::testing::Values(GaugeCase{100, 0, 0, 0}, GaugeCase{100, 37, 37, 37},
                                           GaugeCase{400, 200, 200, 50},
                                           GaugeCase{400, 399, 399, 99},
                                           GaugeCase{400, 450, 400, 100}, GaugeCase{400, -5, 0, 0},
                                           GaugeCase{0, 10, 0, 0}));

TEST(Gauge, LoweringTheMaximumKeepsTheProgressInside) {
    Gauge gauge;
    gauge.setMaxValue(400);
    gauge.setProgress(300);
    gauge.setMaxValue(100);
    EXPECT_EQ(gauge.progress(), 100);
    EXPECT_EQ(gauge.percentDone(), 100);
}

// The bar is drawn in the foreground colour up to the percentage, white after it.
TEST(Gauge, DrawsTheBarUpToItsPercentage) {
    // Progress 250 with a maximum of 100 is clamped, so it fills the same 100 columns as 100 does.
    struct Case {
        int progress;
        int filledColumns;
    } cases[] = {{0, 0}, {25, 25}, {50, 50}, {100, 100}, {250, 100}};
    for (const Case& c : cases) {
        Gauge gauge;
        gauge.resize(102, 12); // 100 columns inside the frame
        gauge.setShowText(false);
        gauge.setForeColor(clTeal);
        gauge.setMaxValue(100);
        gauge.setProgress(c.progress);
        const QImage image = gauge.grab().toImage().convertToFormat(QImage::Format_RGB32);
        int filled = 0;
        // Row 6 is mid-height of the 12-pixel bar, and columns 1..100 are the inside of the
        // one-pixel frame at x = 0; each must be either the fill colour or white.
        for (int x = 1; x <= 100; ++x) {
            const TColor px = fromQRgb(image.pixel(x, 6));
            if (px == clTeal)
                ++filled;
            else
                EXPECT_EQ(px, clWhite) << "progress " << c.progress << " x " << x;
        }
        EXPECT_EQ(filled, c.filledColumns) << "progress " << c.progress;
        EXPECT_EQ(fromQRgb(image.pixel(0, 6)), clBlack) << "frame";
    }
}

TEST(Gauge, PercentageTextIsDrawnOnlyWhenShown) {
    // Progress 0 leaves the inside white, so any dark pixel there can only come from the
    // percentage text.
    auto countDark = [](bool showText) {
        Gauge gauge;
        gauge.resize(145, 12);
        gauge.setShowText(showText);
        gauge.setForeColor(clGreen);
        gauge.setProgress(0);
        const QImage image = gauge.grab().toImage().convertToFormat(QImage::Format_RGB32);
        int dark = 0;
        for (int y = 1; y < 11; ++y)
            for (int x = 1; x < 144; ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ++dark;
        return dark;
    };
    EXPECT_EQ(countDark(false), 0);
    EXPECT_GT(countDark(true), 0);
}

} // namespace
