// The history window: the speed of every recorded exercise over time, in a chart and a table.
#pragma once

#include "progress/ProgressStore.h"

#include <QDialog>
#include <filesystem>
#include <vector>

class QChart;
class QChartView;
class QComboBox;
class QDateTimeAxis;
class QLineSeries;
class QPushButton;
class QTableView;
class QValueAxis;
class ResultsSortModel;
class ResultsTableModel;

class HistoryWindow : public QDialog {
    Q_OBJECT
public:
    explicit HistoryWindow(std::vector<ResultRow> rows, QWidget* parent = nullptr);
    ~HistoryWindow() override;

    // The rows the filter lets through, in the table's order.
    std::vector<ResultRow> shownRows() const;
    // Writes shownRows() as CSV; raises AppError when the file cannot be written.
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

    ResultsTableModel* model_;
    ResultsSortModel* sorted_;
    QChart* chart_;
    QDateTimeAxis* timeAxis_;
    QValueAxis* speedAxis_;
};
