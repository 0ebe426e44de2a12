// A line chart with one series over Qt Charts: the operations the statistics need.
#pragma once

#include "platform/TColor.h"

#include <QColor>
#include <QStringList>
#include <QWidget>
#include <cstddef>
#include <vector>

class QChart;
class QChartView;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QValueAxis;

// Starts with the look of a statistics chart: no legend, hidden bottom axis, a 2-pixel line,
// silver grid, left axis fixed from -10 to 400 labelled in whole numbers, every label whole
// beside the plot. Points are appended at x = 0, 1, 2, ... and the bottom axis always spans all
// of them; the left axis never scales itself.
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

    double leftAxisMaximum() const;
    void setLeftAxisMaximum(double value);
    void setLeftAxisMinimum(double value);
    // Grid step of the left axis, raised to a round multiple where the labels would not fit;
    // 0 picks a round step that leaves room for the labels.
    void setLeftAxisIncrement(double step);
    double leftAxisIncrement() const { return increment_; }

    // Title lines; line 0 is rewritten on every statistics tick. Setting a line past the end
    // adds empty lines up to it.
    QString titleLine(int index) const;
    void setTitleLine(int index, const QString& text);
    void setTitleFont(const QString& family, int pixelSize, TColor colour);
    // The numbers of the left axis.
    void setAxisLabelColour(TColor c);
    TColor axisLabelColour() const { return fromQColor(labelColour_); }

    void setSeriesColour(TColor c);
    // Top to bottom.
    void setBackgroundGradient(TColor from, TColor to);
    // The plot area behind the line.
    void setLeftWallColour(TColor c);

    QChart* chart() const { return chart_; }
    QValueAxis* leftAxis() const { return axisY_; }
    QValueAxis* bottomAxis() const { return axisX_; }
    QLineSeries* series() const { return series_; }

private:
    void updateTitle();
    void updateTicks();
    void updateLabels();
    std::size_t plottedPointLimit() const;
    // Gives the series the points that draw the values in the plot's width.
    void plotValues();

    QChartView* view_;
    QChart* chart_;
    QLineSeries* series_;
    QValueAxis* axisX_;
    QValueAxis* axisY_;
    QStringList title_;
    std::vector<double> values_;
    double increment_ = 50;
    QColor labelColour_;
    std::vector<QGraphicsSimpleTextItem*> labels_;
};
