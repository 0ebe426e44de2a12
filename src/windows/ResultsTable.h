// The history table's model: one row per result, read from the file a page at a time in the
// order and of the kind asked for, so that a history of any length opens at once.
#pragma once

#include "progress/ResultColumns.h"
#include "progress/ResultsReader.h"

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <cstdint>
#include <list>
#include <optional>
#include <vector>

// The table's columns, left to right: the CSV file's, with the error rate beside the errors.
inline constexpr std::array historyColumns = {
    ResultColumn::Date,   ResultColumn::Kind,         ResultColumn::Dictionary, ResultColumn::Typed,
    ResultColumn::Errors, ResultColumn::ErrorPercent, ResultColumn::Seconds,    ResultColumn::Speed,
    ResultColumn::Wpm,    ResultColumn::Effective,    ResultColumn::Grade};
int historySection(ResultColumn column);

// The CSV file's column title, on two lines where it is long.
QString resultsTableTitle(ResultColumn column);
// The CSV file's text of a cell, but numbers as the user's locale writes them ("12,4"), and the
// time to the minute: the seconds would cost the kind of exercise its room.
QString resultsTableText(const ResultRow& row, ResultColumn column);

class ResultsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Reads nothing yet: load() does.
    explicit ResultsTableModel(const ResultsReader& reader, QObject* parent = nullptr);

    // Reads the order of the selected results anew; raises AppError when the file cannot be
    // read, and shows no rows then.
    void load(const ResultSelection& selection);
    // Empty: every kind.
    void setKind(const QString& kind);
    const ResultSelection& selection() const { return selection_; }
    // The shown results in the table's order.
    const std::vector<std::int64_t>& ids() const { return ids_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // A click on a column's title: the file orders the results.
    void sort(int column, Qt::SortOrder order) override;

private:
    struct Page {
        std::size_t first;
        std::vector<std::optional<ResultRow>> rows;
    };
    // The row's result, its page read when it is not at hand; none when reading failed.
    const ResultRow* rowAt(std::size_t row) const;
    void showReadFailure(const QString& message) const;

    const ResultsReader& reader_;
    ResultSelection selection_;
    std::vector<std::int64_t> ids_;
    // The pages read last, the most recent first.
    mutable std::list<Page> pages_;
    mutable bool failureShown_ = false;
};
