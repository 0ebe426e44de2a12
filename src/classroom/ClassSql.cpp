/*
 * Turns Qt SQL failures into the class server's errors and wraps preparing and running queries, so
 * that each failure raises with a Polish message saying what was being done. It also converts
 * times to and from their form on the wire.
 */
#include "classroom/ClassSql.h"

#include <QVariant>

bool isConnectionFailure(const QSqlError& error) {
    // Qt's own connection error type decides first, then the SQLSTATE, and only when there is no
    // SQLSTATE, libpq's message text.
    if (error.type() == QSqlError::ConnectionError)
        return true;
    const QString state = error.nativeErrorCode();
    // Class 08 is the connection's; 57P0x the server shutting down.
    if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P0")))
        return true;
    // A connection that broke under a statement leaves no code, only libpq's words.
    const QString text = error.driverText() + QLatin1Char(' ') + error.databaseText();
    return state.isEmpty() && (text.contains(QLatin1String("server closed the connection")) ||
                               text.contains(QLatin1String("no connection to the server")) ||
                               text.contains(QLatin1String("connection pointer is NULL")) ||
                               text.contains(QLatin1String("terminating connection")) ||
                               text.contains(QLatin1String("could not receive data")) ||
                               text.contains(QLatin1String("could not send data")));
}

void throwClassError(const QSqlError& error, const QString& doing) {
    // The server's text is preferred and the driver's is the fallback; the message reads "Serwer
    // klasy: <doing> — <detail>".
    QString detail = error.databaseText().trimmed();
    if (detail.isEmpty())
        detail = error.driverText().trimmed();
    const QString message = QStringLiteral("Serwer klasy: %1 — %2").arg(doing, detail);
    // ClassUnreachable derives from ClassServerError, so a handler for ClassServerError catches
    // both.
    if (isConnectionFailure(error))
        throw ClassUnreachable(message, error.nativeErrorCode());
    throw ClassServerError(message, error.nativeErrorCode());
}

QSqlQuery preparedClassQuery(const QSqlDatabase& db, const QString& sql, const QString& doing) {
    QSqlQuery query(db);
    // Forward-only: results can be read once, in order.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throwClassError(query.lastError(), doing);
    return query;
}

void runClassQuery(QSqlQuery& query, const QString& doing) {
    if (!query.exec())
        throwClassError(query.lastError(), doing);
}

void runClassStatement(const QSqlDatabase& db, const char* sql, const QString& doing) {
    QSqlQuery query(db);
    if (!query.exec(QString::fromUtf8(sql)))
        throwClassError(query.lastError(), doing);
}

QString classTimeText(const QDateTime& time) {
    // UTC in ISO 8601 with milliseconds, so the session's time zone cannot shift it.
    return time.toUTC().toString(Qt::ISODateWithMs);
}

QDateTime classTimeOf(const QVariant& epochMs) {
    // SQL NULL becomes an invalid QDateTime.
    if (epochMs.isNull())
        return {};
    return QDateTime::fromMSecsSinceEpoch(epochMs.toLongLong());
}
