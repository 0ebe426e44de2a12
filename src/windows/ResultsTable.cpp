/*
 * The model keeps the ids of the selected results in table order and reads the rows themselves
 * lazily, one page of up to 200 ids at a time. It keeps the 8 pages used most recently in a list,
 * the latest first. load, setKind and sort each read the ids again through the reader inside a
 * model reset, dropping every cached page. data asks rowAt for a row, and rowAt reads the page on
 * a miss. A read failure leaves the cell empty and raises at most one deferred message per load.
 * The free functions turn columns and rows into header titles and cell text.
 */
#include "windows/ResultsTable.h"

#include "platform/Guard.h"

#include <QLocale>
#include <QTimer>
#include <algorithm>

namespace {
// A screenful or two of rows a read, and a few of them kept for scrolling back.
constexpr std::size_t pageRows = 200;
// At most 8 × 200 = 1600 rows are held in memory at once.
constexpr std::size_t keptPages = 8;

QLocale numberLocale() {
    QLocale locale;
    // Group separators are left out, so 12345 shows as "12345", while the decimal sign still
    // follows the locale.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}
} // namespace

int historySection(ResultColumn column) {
    const auto at = std::find(historyColumns.begin(), historyColumns.end(), column);
    // The result is -1 for a column the table does not show; otherwise it is the column's index,
    // with Date giving 0.
    return at == historyColumns.end() ? -1 : int(at - historyColumns.begin());
}

QString resultsTableTitle(ResultColumn column) {
    // Two short lines leave the window's default width room for the kind of exercise.
    switch (column) {
    case ResultColumn::Seconds:
        return QStringLiteral("Czas\n[s]");
    case ResultColumn::ErrorPercent:
        return QStringLiteral("Błędy\n[%]");
    case ResultColumn::Speed:
        return QStringLiteral("Znaki/\nmin");
    case ResultColumn::Effective:
        return QStringLiteral("Faktyczne\nznaki/min");
    default:
        return resultColumnTitle(column);
    }
}

QString resultsTableText(const ResultRow& row, ResultColumn column) {
    switch (column) {
    case ResultColumn::Date:
        // An invalid timestamp gives an empty cell; a valid one is shown in local time.
        return row.finishedAt.isValid()
                   ? row.finishedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                   : QString();
    case ResultColumn::Typed:
        return numberLocale().toString(row.typed);
    case ResultColumn::Errors:
        return numberLocale().toString(row.errors);
    case ResultColumn::ErrorPercent:
        return numberLocale().toString(errorPercent(row));
    case ResultColumn::Seconds:
        // Rounded as the CSV file has it, then written with the locale's decimal sign.
        return numberLocale().toString(double(elapsedTenths(row.elapsedMs)) / 10, 'f', 1);
    case ResultColumn::Speed:
        return numberLocale().toString(row.speed);
    case ResultColumn::Wpm:
        return numberLocale().toString(row.wpm);
    case ResultColumn::Effective:
        return numberLocale().toString(row.effective);
    default:
        return resultCellText(row, column);
    }
}

ResultsTableModel::ResultsTableModel(const ResultsReader& reader, QObject* parent)
    : QAbstractTableModel(parent), reader_(reader) {}

void ResultsTableModel::load(const ResultSelection& selection) {
    beginResetModel();
    selection_ = selection;
    pages_.clear();
    failureShown_ = false;
    // On failure the ids are cleared and the reset is closed before rethrowing, so the views see
    // an empty table rather than a reset that never ends.
    try {
        ids_ = reader_.ids(selection_);
    } catch (...) {
        ids_.clear();
        endResetModel();
        throw;
    }
    endResetModel();
}

void ResultsTableModel::setKind(const QString& kind) {
    ResultSelection selection = selection_;
    selection.kind = kind;
    load(selection);
}

void ResultsTableModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= int(historyColumns.size()))
        return;
    ResultSelection selection = selection_;
    selection.column = historyColumns[std::size_t(column)];
    selection.descending = order == Qt::DescendingOrder;
    // A click that asks for the order already in use reads nothing.
    if (selection.column == selection_.column && selection.descending == selection_.descending)
        return;
    // Called by the table's header, from Qt's event loop.
    guard([&] { load(selection); });
}

int ResultsTableModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: any valid parent has no rows.
    return parent.isValid() ? 0 : int(ids_.size());
}

int ResultsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(historyColumns.size());
}

const ResultRow* ResultsTableModel::rowAt(std::size_t row) const {
    // Pages start at multiples of 200; row 437 gives first = 400, so its page holds rows 400 to
    // 599.
    const std::size_t first = row / pageRows * pageRows;
    auto page = std::find_if(pages_.begin(), pages_.end(),
                             [first](const Page& p) { return p.first == first; });
    if (page == pages_.end()) {
        // The last page may be short: with 450 ids, the page at 400 takes min(200, 50) = 50 ids.
        const auto ids = std::span(ids_).subspan(first, std::min(pageRows, ids_.size() - first));
        std::vector<ResultRow> found;
        try {
            found = reader_.rows(ids);
        } catch (const AppError& e) {
            showReadFailure(e.message());
            // Only AppError is caught. Nothing is cached then, so the page is read again the next
            // time a cell asks for it.
            return nullptr;
        }
        // A result deleted since the order was read leaves its row empty.
        Page read{first, std::vector<std::optional<ResultRow>>(ids.size())};
        std::size_t next = 0;
        // Ids and rows are walked in step. A row that does not match the current id leaves that
        // slot empty and is tried against the next id; with ids 5, 6, 7 and rows 5, 7, the slot of
        // 6 stays empty.
        for (std::size_t i = 0; i < ids.size() && next < found.size(); ++i)
            if (found[next].id == ids[i])
                read.rows[i] = std::move(found[next++]);
        pages_.push_front(std::move(read));
        // The page at the back has gone longest without use, so it is the one dropped.
        if (pages_.size() > keptPages)
            pages_.pop_back();
        page = pages_.begin();
    } else if (page != pages_.begin()) {
        // A hit is moved to the front without copying its rows, which keeps the list ordered by
        // last use.
        pages_.splice(pages_.begin(), pages_, page);
        page = pages_.begin();
    }
    const std::optional<ResultRow>& result = page->rows[row - first];
    return result ? &*result : nullptr;
}

// The table asks for its cells while it paints: the message waits until the painting is over.
void ResultsTableModel::showReadFailure(const QString& message) const {
    // load clears failureShown_, so each load shows at most one message however many cells fail.
    if (failureShown_)
        return;
    failureShown_ = true;
    // A zero-delay single shot runs once control is back in the event loop. The message is
    // captured by value because the argument is gone by then.
    QTimer::singleShot(0, this, [message] { guard([&] { showException(message); }); });
}

QVariant ResultsTableModel::data(const QModelIndex& index, int role) const {
    // Out-of-range indexes get an empty value without any read.
    if (!index.isValid() || index.row() >= int(ids_.size()) ||
        index.column() >= int(historyColumns.size()))
        return {};
    const ResultColumn column = historyColumns[std::size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        if (const ResultRow* row = rowAt(std::size_t(index.row())))
            return resultsTableText(*row, column);
        return {};
    case Qt::ToolTipRole:
        // Tooltips are given only for Kind and Date, and they carry the CSV file's text of the
        // cell in full.
        if (column != ResultColumn::Kind && column != ResultColumn::Date)
            return {};
        if (const ResultRow* row = rowAt(std::size_t(index.row())))
            return resultCellText(*row, column);
        return {};
    case Qt::TextAlignmentRole:
        // Alignment needs no row, so asking for it never triggers a page read.
        return resultColumnIsNumber(column) ? int(Qt::AlignRight | Qt::AlignVCenter)
                                            : int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ResultsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < int(historyColumns.size()))
        return resultsTableTitle(historyColumns[std::size_t(section)]);
    // Vertical headers and other roles fall back to Qt's default.
    return QAbstractTableModel::headerData(section, orientation, role);
}
