// A line chart with one series over Qt Charts: the operations the statistics need.
#pragma once

#include "TColor.h"

#include <QWidget>

class QChart;
class QChartView;
class QLineSeries;
class QValueAxis;

class Chart : public QWidget {
    Q_OBJECT
public:
    explicit Chart(QWidget* parent = nullptr);

    void clearSeries();
    // Appends a value as the next point (x = 0, 1, 2, ...).
    void appendValue(double value);
    int pointCount() const;
    double valueAt(int index) const;

    double leftAxisMaximum() const;
    void setLeftAxisMaximum(double value);
    void setLeftAxisMinimum(double value);
    // Grid step of the left axis; 0 lets the axis choose.
    void setLeftAxisIncrement(double step);

    // Title lines; line 0 is rewritten on every statistics tick.
    QString titleLine(int index) const;
    void setTitleLine(int index, const QString& text);
    void setTitleFont(const QString& family, int pixelSize, TColor colour);

    void setSeriesColour(TColor c);
    void setBackgroundGradient(TColor from, TColor to);
    void setLeftWallColour(TColor c);

    QChart* chart() const { return chart_; }

private:
    void updateTitle();

    QChartView* view_;
    QChart* chart_;
    QLineSeries* series_;
    QValueAxis* axisX_;
    QValueAxis* axisY_;
    QStringList title_;
};
