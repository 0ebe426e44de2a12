/*
 * Builds the SQL that lists the current learner's exercise ids in the order of a chosen column.
 * Numeric columns sort on their own value or expression. Text columns sort on ranks that the
 * program computes with a Polish collator and stores in a temporary table joined by value. Since
 * SQLite temporary tables belong to one connection, the query must run on the database passed
 * here. Ties fall to finished_at and then id, in the same direction.
 */
#include "progress/ResultsOrder.h"

#include "progress/CurrentLearnerSql.h"
#include "progress/ProgressSql.h"
#include "progress/ResultsReader.h"

#include <QSqlQuery>
#include <algorithm>

using namespace ProgressSql;

namespace {
const char* columnName(ResultColumn column) {
    switch (column) {
    case ResultColumn::Date:
        return "finished_at";
    case ResultColumn::Kind:
        return "kind";
    case ResultColumn::Dictionary:
        return "dictionary";
    case ResultColumn::Typed:
        return "typed";
    case ResultColumn::Errors:
        return "errors";
    case ResultColumn::ErrorPercent:
        // As the results box counts it: whole per cents, rounded down.
        return "(CASE WHEN typed = 0 THEN 0 ELSE errors * 100 / typed END)";
    case ResultColumn::Seconds:
        return "elapsed_ms";
    case ResultColumn::Speed:
        return "speed";
    case ResultColumn::Wpm:
        return "wpm";
    case ResultColumn::Effective:
        return "effective";
    case ResultColumn::Grade:
        return "grade";
    }
    // Reached only for a value outside the cases above.
    return "id";
}

bool isText(ResultColumn column) {
    return column == ResultColumn::Kind || column == ResultColumn::Dictionary ||
           column == ResultColumn::Grade;
}

// Values the collator finds equal share a place, so that the time decides between them.
void writeTextRanks(QSqlDatabase& db, ResultColumn column, const QString& fileName) {
    // The values arrive in collator order, so any that the collator finds equal are neighbours.
    const QStringList values = distinctTexts(db, column, fileName);
    const QCollator collator = polishCollator();
    QSqlQuery query(db);
    // The table persists on the connection; it is created once and emptied on each call.
    exec(
        query,
        "CREATE TEMP TABLE IF NOT EXISTS text_rank (value TEXT PRIMARY KEY, rank INTEGER NOT NULL)",
        fileName);
    // All the inserts happen in one transaction, and any failure rolls it back and rethrows.
    exec(query, "BEGIN", fileName);
    try {
        exec(query, "DELETE FROM temp.text_rank", fileName);
        prepare(query, "INSERT INTO temp.text_rank (value, rank) VALUES (?, ?)", fileName);
        int rank = 0;
        for (qsizetype i = 0; i < values.size(); ++i) {
            // Case-insensitive, "abc", "ABC" and "abd" get ranks 0, 0 and 1.
            if (i > 0 && collator.compare(values[i - 1], values[i]) != 0)
                ++rank;
            query.bindValue(0, values[i]);
            query.bindValue(1, rank);
            execPrepared(query, fileName);
        }
        exec(query, "COMMIT", fileName);
    } catch (...) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}
} // namespace

QCollator polishCollator() {
    // Numeric mode puts "2" before "10"; case is ignored.
    QCollator collator(QLocale(QLocale::Polish, QLocale::Poland));
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

QStringList distinctTexts(QSqlDatabase& db, ResultColumn column, const QString& fileName) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // IS, unlike =, also matches when both sides are NULL.
    exec(query,
         std::string("SELECT DISTINCT ") + columnName(column) +
             " FROM exercises WHERE learner_id IS " + currentLearnerId,
         fileName);
    QStringList texts;
    while (query.next())
        texts << query.value(0).toString();
    // Sorted by code point first, so that texts the collator finds equal keep one order.
    std::sort(texts.begin(), texts.end());
    const QCollator collator = polishCollator();
    std::stable_sort(texts.begin(), texts.end(),
                     [&collator](const QString& a, const QString& b) { return collator(a, b); });
    return texts;
}

QString orderedIdsSql(QSqlDatabase& db, const ResultSelection& selection, const QString& fileName) {
    // The same direction goes to the key, the time and the id alike.
    const QString direction = selection.descending ? QStringLiteral(" DESC") : QStringLiteral("");
    QString sql = QStringLiteral("SELECT e.id FROM exercises e");
    QString key;
    if (isText(selection.column)) {
        writeTextRanks(db, selection.column, fileName);
        sql += QStringLiteral(" JOIN temp.text_rank r ON r.value = e.") +
               QLatin1String(columnName(selection.column));
        key = QStringLiteral("r.rank") + direction + QStringLiteral(", ");
    } else if (selection.column != ResultColumn::Date) {
        key = QLatin1String(columnName(selection.column)) + direction + QStringLiteral(", ");
    }
    sql += QStringLiteral(" WHERE e.learner_id IS ") + QLatin1String(currentLearnerId);
    // The caller binds :kind when the selection names one.
    if (!selection.kind.isEmpty())
        sql += QStringLiteral(" AND e.kind = :kind");
    return sql + QStringLiteral(" ORDER BY ") + key + QStringLiteral("e.finished_at") + direction +
           QStringLiteral(", e.id") + direction;
}
