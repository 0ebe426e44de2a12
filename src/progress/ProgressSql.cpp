#include "progress/ProgressSql.h"

#include "progress/ProgressStore.h"

#include <QSqlError>

namespace ProgressSql {
namespace {
// SQLite's result codes for a damaged file and for a file that is not a database.
bool isCorrupt(const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("11") || code == QLatin1String("26");
}

// SQLITE_BUSY and SQLITE_LOCKED: another connection holds the lock beyond the busy timeout.
bool isBusy(const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("5") || code == QLatin1String("6");
}
} // namespace

void fail(const QSqlError& error, const QString& fileName) {
    if (isCorrupt(error))
        throw CorruptProgress(QStringLiteral("Plik postępów %1 jest uszkodzony").arg(fileName));
    const QString message =
        QStringLiteral("Błąd pliku postępów %1: %2")
            .arg(fileName, error.databaseText().isEmpty() ? error.text() : error.databaseText());
    if (isBusy(error))
        throw BusyProgress(message);
    throw AppError(message);
}

void exec(QSqlQuery& query, const std::string& sql, const QString& fileName) {
    if (!query.exec(QString::fromStdString(sql)))
        fail(query.lastError(), fileName);
}

void prepare(QSqlQuery& query, const char* sql, const QString& fileName) {
    if (!query.prepare(QString::fromLatin1(sql)))
        fail(query.lastError(), fileName);
}

void execPrepared(QSqlQuery& query, const QString& fileName) {
    if (!query.exec())
        fail(query.lastError(), fileName);
}

int intValue(QSqlQuery& query, const std::string& sql, const QString& fileName) {
    exec(query, sql, fileName);
    if (!query.next())
        fail(query.lastError(), fileName);
    const int value = query.value(0).toInt();
    // A statement left open keeps its tables locked: a later step could not drop or alter them.
    query.finish();
    return value;
}

QVariant textValue(const QString& s) {
    return QVariant(s.isNull() ? QStringLiteral("") : s);
}

QString storedTime(const QDateTime& t) {
    return t.toUTC().toString(Qt::ISODateWithMs);
}

QDateTime timeOfStored(const QVariant& stored) {
    return QDateTime::fromString(stored.toString(), Qt::ISODateWithMs).toLocalTime();
}

Transaction::Transaction(QSqlDatabase& db, const QString& fileName) : db_(db), fileName_(fileName) {
    QSqlQuery query(db_);
    exec(query, "BEGIN IMMEDIATE", fileName_);
}

Transaction::~Transaction() {
    if (open_) {
        QSqlQuery query(db_);
        query.exec(QStringLiteral("ROLLBACK"));
    }
}

void Transaction::commit() {
    QSqlQuery query(db_);
    exec(query, "COMMIT", fileName_);
    open_ = false;
}
} // namespace ProgressSql
