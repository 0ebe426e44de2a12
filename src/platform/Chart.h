// A line chart with one series, drawn by the widget itself: the operations the statistics need.
#pragma once

#include "platform/TColor.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QWidget>
#include <cstddef>
#include <vector>

// Starts with the look of a statistics chart: no legend, no bottom axis, a 2-pixel line, silver
// grid, left axis fixed from -10 to 400 labelled in whole numbers, every label whole beside the
// plot. Points are appended at x = 0, 1, 2, ... and the bottom axis always spans all of them;
// the left axis never scales itself.
//
// Drawn with one QPainter pass rather than a chart library's scene: the statistics tick redraws
// three of these several times a second, and a scene per chart cost a few MiB and a millisecond
// per tick.
class Chart : public QWidget {
    Q_OBJECT
public:
    explicit Chart(QWidget* parent = nullptr);

    void clearSeries();
    // Appends a value as the next point (x = 0, 1, 2, ...).
    void appendValue(double value);
    int pointCount() const;
    // Throws std::out_of_range for an index that is not a point.
    double valueAt(int index) const;

    double leftAxisMaximum() const { return yMax_; }
    double leftAxisMinimum() const { return yMin_; }
    void setLeftAxisMaximum(double value);
    void setLeftAxisMinimum(double value);
    // Grid step of the left axis, raised to a round multiple where the labels would not fit;
    // 0 picks a round step that leaves room for the labels.
    void setLeftAxisIncrement(double step);
    double leftAxisIncrement() const { return increment_; }
    // The step the grid and labels use at the present height.
    double gridStep() const { return step_; }
    // The bottom axis: 0 to the last point, at least 0 to 1.
    double bottomAxisMaximum() const;

    // Title lines; line 0 is rewritten on every statistics tick. Setting a line past the end
    // adds empty lines up to it.
    QString titleLine(int index) const;
    void setTitleLine(int index, const QString& text);
    void setTitleFont(const QString& family, int pixelSize, TColor colour);
    TColor titleColour() const { return titleColour_; }
    // The numbers of the left axis.
    void setAxisLabelColour(TColor c);
    TColor axisLabelColour() const { return labelColour_; }

    void setSeriesColour(TColor c);
    TColor seriesColour() const { return seriesColour_; }
    // Top to bottom.
    void setBackgroundGradient(TColor from, TColor to);
    // The plot area behind the line.
    void setLeftWallColour(TColor c);
    TColor leftWallColour() const { return wallColour_; }

    // Where the plot lies in the widget's pixels.
    QRectF plotArea() const { return plot_; }
    // The points the curve is drawn through, in axis units: every value, or for a curve longer
    // than the plot has room for, the few that shape each pixel column.
    const QList<QPointF>& plottedPoints() const { return points_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Plot rectangle and grid step, from the size, the title and the left axis.
    void layOut();
    std::vector<double> gridValues() const;
    std::size_t plottedPointLimit() const;
    // The points that draw the values in the plot's width.
    void plotValues();

    std::vector<double> values_;
    QList<QPointF> points_;
    QStringList title_;
    QFont titleFont_;
    QFont labelFont_;
    double yMin_ = -10, yMax_ = 400;
    double increment_ = 50;
    double step_ = 50;
    QRectF plot_;
    TColor titleColour_ = clBlack;
    TColor labelColour_ = clBlack;
    TColor seriesColour_ = clGreen;
    TColor gradientFrom_ = clWhite, gradientTo_ = clSilver;
    TColor wallColour_ = clWhite;
};
