#include "windows/ResultsTable.h"
#include "progress/ResultColumns.h"

#include <limits>

ResultsTableModel::ResultsTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ResultsTableModel::setRows(std::vector<ResultRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    times_.clear();
    times_.reserve(rows_.size());
    for (const ResultRow& row : rows_)
        times_.push_back(row.finishedAt.isValid() ? row.finishedAt.toMSecsSinceEpoch()
                                                  : std::numeric_limits<qint64>::min());
    endResetModel();
}

int ResultsTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int ResultsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : resultColumnCount;
}

QVariant ResultsTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const ResultRow& row = rows_[std::size_t(index.row())];
    const auto column = ResultColumn(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // To the minute: the seconds would cost the kind of exercise its room.
        if (column == ResultColumn::Date)
            return row.finishedAt.isValid()
                       ? row.finishedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                       : QString();
        return resultCellText(row, column);
    case Qt::ToolTipRole:
        return column == ResultColumn::Kind || column == ResultColumn::Date
                   ? QVariant(resultCellText(row, column))
                   : QVariant();
    case Qt::TextAlignmentRole:
        switch (column) {
        case ResultColumn::Date:
        case ResultColumn::Kind:
        case ResultColumn::Dictionary:
        case ResultColumn::Grade:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        }
    case SortRole:
        switch (column) {
        case ResultColumn::Date:
            return times_[std::size_t(index.row())];
        case ResultColumn::Kind:
            return row.kind;
        case ResultColumn::Dictionary:
            return row.dictionary;
        case ResultColumn::Typed:
            return row.typed;
        case ResultColumn::Errors:
            return row.errors;
        case ResultColumn::Seconds:
            return row.elapsedMs;
        case ResultColumn::Speed:
            return row.speed;
        case ResultColumn::Wpm:
            return row.wpm;
        case ResultColumn::Effective:
            return row.effective;
        case ResultColumn::Grade:
            return row.grade;
        }
        return {};
    default:
        return {};
    }
}

QVariant ResultsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < resultColumnCount)
        return resultsTableTitle(ResultColumn(section));
    return QAbstractTableModel::headerData(section, orientation, role);
}

QString resultsTableTitle(ResultColumn column) {
    // Two short lines leave the window's default width room for the kind of exercise.
    switch (column) {
    case ResultColumn::Seconds:
        return QStringLiteral("Czas\n[s]");
    case ResultColumn::Speed:
        return QStringLiteral("Znaki/\nmin");
    case ResultColumn::Effective:
        return QStringLiteral("Faktyczne\nznaki/min");
    default:
        return resultColumnTitle(column);
    }
}

QCollator polishCollator() {
    QCollator collator(QLocale(QLocale::Polish, QLocale::Poland));
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

ResultsSortModel::ResultsSortModel(QObject* parent)
    : QSortFilterProxyModel(parent), collator_(polishCollator()) {
    setSortRole(ResultsTableModel::SortRole);
}

void ResultsSortModel::setKind(const QString& kind) {
    kind_ = kind;
    invalidateFilter();
}

bool ResultsSortModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    const auto* model = static_cast<const ResultsTableModel*>(sourceModel());
    return accepts(model->rows()[std::size_t(sourceRow)]);
}

bool ResultsSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QVariant a = left.data(sortRole());
    const QVariant b = right.data(sortRole());
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return collator_.compare(a.toString(), b.toString()) < 0;
    return QSortFilterProxyModel::lessThan(left, right);
}
