// The history table's model: one row per result, the CSV file's columns and texts.
#pragma once

#include "progress/ProgressStore.h"
#include "progress/ResultColumns.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QSortFilterProxyModel>
#include <QString>
#include <vector>

class ResultsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Numbers, times and texts as values to order by; the shown texts are fixed strings.
    static constexpr int SortRole = Qt::UserRole;

    explicit ResultsTableModel(QObject* parent = nullptr);

    void setRows(std::vector<ResultRow> rows);
    const std::vector<ResultRow>& rows() const { return rows_; }
    // Milliseconds since 1970, or the smallest value for an unknown time. Each local time is
    // converted once: the C library reads the time-zone file again for every conversion.
    const std::vector<qint64>& times() const { return times_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<ResultRow> rows_;
    std::vector<qint64> times_;
};

// The CSV file's column title, on two lines where it is long.
QString resultsTableTitle(ResultColumn column);

// Texts in Polish alphabetical order with numbers by value ("Lekcja 2" before "Lekcja 10"),
// the same under every user locale.
QCollator polishCollator();

// Sorts a ResultsTableModel by its SortRole and lets the rows of one kind through.
class ResultsSortModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit ResultsSortModel(QObject* parent = nullptr);

    // Empty: every kind.
    void setKind(const QString& kind);
    bool accepts(const ResultRow& row) const { return kind_.isEmpty() || row.kind == kind_; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QCollator collator_;
    QString kind_;
};
