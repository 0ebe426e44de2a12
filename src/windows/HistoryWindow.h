// The history window: the speed of every recorded exercise over time, in a chart and a table.
#pragma once

#include "progress/ResultsReader.h"

#include <QDialog>
#include <filesystem>
#include <memory>

// Up to this many results the chart draws each of them; more are drawn as the means of this many
// equal spans of time, about one to a pixel column of a wide window.
inline constexpr int historyChartPoints = 2000;
inline constexpr int historyChartSpans = 1000;

class QChart;
class QChartView;
class QComboBox;
class QDateTimeAxis;
class QLineSeries;
class QPushButton;
class QTableView;
class QValueAxis;
class ResultsTableModel;

class HistoryWindow : public QDialog {
    Q_OBJECT
public:
    // Raises AppError when the history cannot be read.
    explicit HistoryWindow(std::unique_ptr<ResultsReader> reader, QWidget* parent = nullptr);
    ~HistoryWindow() override;

    // Writes every result the filter lets through, in the table's order, as CSV; raises AppError
    // when the history cannot be read or the file written.
    void exportTo(const std::filesystem::path& file) const;

    void exportClick();
    void kindChange();

    QComboBox* kindFilter;
    QChartView* chartView;
    QTableView* table;
    QPushButton* exportButton;
    QPushButton* closeButton;

    QLineSeries* speedSeries;
    QLineSeries* effectiveSeries;
    QLineSeries* trendSeries;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillChart();
    void fitTimeTicks();
    void sizeColumns();
    void fitKindColumn();

    std::unique_ptr<ResultsReader> reader_;
    ResultsTableModel* model_;
    QChart* chart_;
    QDateTimeAxis* timeAxis_;
    QValueAxis* speedAxis_;
};
