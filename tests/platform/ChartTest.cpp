#include "platform/Chart.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

bool isRoundStep(double step) {
    const double power = std::pow(10.0, std::floor(std::log10(step)));
    const double m = step / power;
    return std::abs(m - 1) < 1e-9 || std::abs(m - 2) < 1e-9 || std::abs(m - 5) < 1e-9;
}

TEST(Chart, StartsWithTheFixedLeftAxis) {
    Chart chart;
    chart.resize(200, 700);
    EXPECT_EQ(chart.leftAxisMinimum(), -10);
    EXPECT_EQ(chart.leftAxisMaximum(), 400);
    EXPECT_EQ(chart.leftAxisIncrement(), 50);
    EXPECT_EQ(chart.gridStep(), 50);
    EXPECT_EQ(chart.bottomAxisMaximum(), 1);
    EXPECT_EQ(chart.pointCount(), 0);
    EXPECT_TRUE(chart.plottedPoints().isEmpty());
}

TEST(Chart, AppendedValuesFollowEachOtherAndTheBottomAxisSpansThemAll) {
    Chart chart;
    const double values[] = {0, 120, 450, 37};
    for (double v : values)
        chart.appendValue(v);
    ASSERT_EQ(chart.pointCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(chart.plottedPoints().at(i), QPointF(i, values[i]));
        EXPECT_EQ(chart.valueAt(i), values[i]);
    }
    EXPECT_EQ(chart.bottomAxisMaximum(), 3);
    // Appending never rescales the left axis: the statistics raise it themselves.
    EXPECT_EQ(chart.leftAxisMaximum(), 400);
    EXPECT_THROW(chart.valueAt(4), std::out_of_range);
    EXPECT_THROW(chart.valueAt(-1), std::out_of_range);

    chart.clearSeries();
    EXPECT_EQ(chart.pointCount(), 0);
    EXPECT_TRUE(chart.plottedPoints().isEmpty());
    EXPECT_EQ(chart.bottomAxisMaximum(), 1);
    chart.appendValue(5);
    EXPECT_EQ(chart.plottedPoints().at(0), QPointF(0, 5));
    EXPECT_EQ(chart.valueAt(0), 5);
}

TEST(Chart, LeftAxisMaximumIsRaisedAndReadBack) {
    Chart chart;
    chart.setLeftAxisMaximum(450);
    EXPECT_EQ(chart.leftAxisMaximum(), 450);
    EXPECT_EQ(chart.leftAxisMinimum(), -10);
    chart.setLeftAxisMaximum(400);
    EXPECT_EQ(chart.leftAxisMaximum(), 400);
}

TEST(Chart, TitleLineZeroIsReplacedAndOtherLinesKept) {
    Chart chart;
    chart.setTitleLine(0, QStringLiteral("Prędkość chwilowa(CPM):"));
    EXPECT_EQ(chart.titleLine(0), QStringLiteral("Prędkość chwilowa(CPM):"));
    chart.setTitleLine(0, QStringLiteral("Prędkość chwilowa : 120"));
    EXPECT_EQ(chart.titleLine(0), QStringLiteral("Prędkość chwilowa : 120"));

    chart.setTitleLine(2, QStringLiteral("a < b"));
    EXPECT_EQ(chart.titleLine(0), QStringLiteral("Prędkość chwilowa : 120"));
    EXPECT_EQ(chart.titleLine(1), QString());
    EXPECT_EQ(chart.titleLine(2), QStringLiteral("a < b"));
    EXPECT_EQ(chart.titleLine(7), QString());

    chart.setTitleLine(0, QStringLiteral("x"));
    EXPECT_EQ(chart.titleLine(2), QStringLiteral("a < b"));
}

// The grid step is the increment where the labels fit and a round multiple of it where they
// would crowd; with no increment it is a round step that grows as the chart gets lower.
TEST(Chart, TickStepLeavesRoomForTheLabels) {
    struct Case {
        double increment;
        int height;
    } cases[] = {{50, 700}, {50, 113}, {0, 700}, {0, 113}};
    double steps[4] = {};
    for (int i = 0; i < 4; ++i) {
        Chart chart;
        chart.setLeftAxisIncrement(cases[i].increment);
        chart.resize(200, cases[i].height);
        chart.show();
        QApplication::processEvents();
        const double step = chart.gridStep();
        const double plot = chart.plotArea().height();
        ASSERT_GT(plot, 0);
        // One label needs more than 10 pixels.
        EXPECT_GE(step / 410 * plot, 10) << "case " << i << " step " << step;
        if (cases[i].increment > 0)
            EXPECT_EQ(std::fmod(step, cases[i].increment), 0) << "case " << i;
        else
            EXPECT_TRUE(isRoundStep(step)) << "case " << i << " step " << step;
        steps[i] = step;
    }
    EXPECT_EQ(steps[0], 50);
    EXPECT_GT(steps[1], 50);
    EXPECT_GT(steps[3], steps[2]);
}

// The plot area shows the wall colour, the curve is drawn in the series colour and the title
// above the plot in its own.
TEST(Chart, DrawsTheCurveOnTheWall) {
    Chart chart;
    chart.setSeriesColour(clRed);
    chart.setLeftWallColour(8454143);
    chart.setTitleLine(0, QStringLiteral("Prędkość chwilowa : 120"));
    chart.setTitleFont(QStringLiteral("Arial"), 11, rgbColour(0, 0, 255));
    chart.resize(200, 115);
    chart.show();
    for (int i = 0; i < 10; ++i)
        chart.appendValue(200);
    QApplication::processEvents();
    const QImage image = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int wall = 0, curve = 0, title = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const TColor c = fromQRgb(image.pixel(x, y));
            wall += c == 8454143;
            curve += c == clRed;
            // Text is smoothed: its pixels are blue mixed with the background's grey.
            title += blueOf(c) > redOf(c) + 80 && y < chart.plotArea().top();
        }
    EXPECT_GT(wall, 2000);
    EXPECT_GT(curve, 100);
    EXPECT_GT(title, 30);
}

// A long exercise puts more points in a chart than its plot has columns; the chart then draws
// through the points that shape each column, and the curve looks as it would with every point.
TEST(Chart, ALongCurveKeepsItsShapeWithFewerPoints) {
    const int n = 4500;
    std::vector<double> values(n);
    for (int i = 0; i < n; ++i)
        values[std::size_t(i)] = 200 + 150 * std::sin(i / 300.0) + (i * 7919 % 61) - 30;
    values[1234] = 420; // a single spike must survive
    values[3000] = -5;

    Chart reduced, empty;
    for (Chart* chart : {&reduced, &empty}) {
        chart->resize(200, 115);
        chart->show();
    }
    QApplication::processEvents();
    for (double v : values)
        reduced.appendValue(v);
    QApplication::processEvents();

    ASSERT_EQ(reduced.pointCount(), n);
    EXPECT_EQ(reduced.valueAt(1234), 420);
    EXPECT_EQ(reduced.bottomAxisMaximum(), n - 1);
    EXPECT_LE(reduced.plottedPoints().size(), 4 * int(reduced.plotArea().width()) + 4);
    const QList<QPointF> kept = reduced.plottedPoints();
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end(),
                               [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); }));
    for (const QPointF& p : {QPointF(0, values[0]), QPointF(1234, 420), QPointF(3000, -5),
                             QPointF(n - 1, values[n - 1])})
        EXPECT_TRUE(kept.contains(p)) << p.x();

    // The reference: every point drawn on an empty chart, with the same pen, plot and scales.
    QImage b = empty.grab().toImage().convertToFormat(QImage::Format_RGB32);
    {
        const QRectF plot = empty.plotArea();
        QList<QPointF> all;
        for (int i = 0; i < n; ++i)
            all.append(
                QPointF(plot.left() + i * plot.width() / (n - 1),
                        plot.bottom() - (values[std::size_t(i)] + 10) / 410 * plot.height()));
        QPainter p(&b);
        p.setClipRect(plot);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(toQColor(clGreen), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        p.drawPolyline(all.constData(), int(all.size()));
    }
    const QImage a = reduced.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(a.size(), b.size());
    // In the pixel columns the curve reaches as high and as low as with every point drawn, give
    // or take the 2-pixel pen, whose joins depend on the neighbouring points (the tip of a spike
    // may lean into a neighbouring column differently); the spikes, the highest and lowest
    // pixels of all, reach exactly as far.
    const auto extent = [](const QImage& image, int x) {
        int top = -1, bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            const QRgb p = image.pixel(x, y);
            if (qGreen(p) > qRed(p) + 60 && qGreen(p) > qBlue(p) + 60) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
        return std::pair(top, bottom);
    };
    int columnsWithCurve = 0, columnsApart = 0;
    int highestA = a.height(), highestB = a.height(), lowestA = -1, lowestB = -1;
    for (int x = 0; x < a.width(); ++x) {
        const auto [topA, bottomA] = extent(a, x);
        const auto [topB, bottomB] = extent(b, x);
        columnsWithCurve += topB >= 0;
        columnsApart += std::abs(topA - topB) > 3 || std::abs(bottomA - bottomB) > 3;
        if (topA >= 0)
            highestA = std::min(highestA, topA), lowestA = std::max(lowestA, bottomA);
        if (topB >= 0)
            highestB = std::min(highestB, topB), lowestB = std::max(lowestB, bottomB);
    }
    EXPECT_LE(columnsApart, 4);
    EXPECT_EQ(highestA, highestB);
    EXPECT_EQ(lowestA, lowestB);
    EXPECT_GT(columnsWithCurve, 150);

    // Resized, the chart plots its columns anew.
    reduced.resize(400, 115);
    QApplication::processEvents();
    EXPECT_GT(reduced.plottedPoints().size(), kept.size());
    EXPECT_LE(reduced.plottedPoints().size(), 4 * int(reduced.plotArea().width()) + 4);
}

// Where the plot area lies in the chart widget's pixels.
QRect plotInWidget(const Chart& chart) {
    return chart.plotArea().toRect();
}

// Pixels of the left-axis labels, left of the ticks and inside the view's frame, in rows
// first..last, that pass `ink`.
template <class Ink>
int labelPixels(const QImage& image, const QRect& plot, int first, int last, Ink ink) {
    int n = 0;
    for (int y = std::max(first, 1); y <= std::min(last, image.height() - 2); ++y)
        for (int x = 1; x < plot.left() - 6; ++x)
            n += ink(image.pixel(x, y));
    return n;
}

// The "0" sits a few pixels above the plot's bottom edge (the axis starts at -10): its label
// is shown whole beside the plot, not centred on its tick and hanging below the edge, however
// high the axis reaches.
TEST(Chart, TheZeroLabelStaysAboveThePlotsBottomEdge) {
    const auto dark = [](QRgb p) { return qRed(p) < 170; }; // the labels on the light gradient
    for (const double maximum : {400.0, 1000.0, 30000.0}) {
        Chart chart;
        chart.resize(198, 113); // as in the statistics panel
        chart.setLeftAxisMaximum(maximum);
        chart.show();
        QApplication::processEvents();
        const QImage image = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect plot = plotInWidget(chart);
        EXPECT_GT(labelPixels(image, plot, plot.bottom() - 10, plot.bottom(), dark), 5)
            << "no 0 beside the bottom of the plot, maximum " << maximum;
        EXPECT_EQ(labelPixels(image, plot, plot.bottom() + 1, image.height(), dark), 0)
            << "a label below the plot, maximum " << maximum;
    }
}

TEST(Chart, AxisLabelsTakeTheirColour) {
    Chart chart;
    chart.setBackgroundGradient(clGreen, clGreen);
    chart.setAxisLabelColour(clWhite);
    chart.resize(198, 113);
    chart.show();
    QApplication::processEvents();
    const QImage image = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect plot = plotInWidget(chart);
    const auto light = [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200; };
    // Five labels, 0 to 400, each with a few fully lit pixels.
    EXPECT_GT(labelPixels(image, plot, 0, image.height(), light), 20);
    EXPECT_EQ(chart.axisLabelColour(), clWhite);
}

} // namespace
