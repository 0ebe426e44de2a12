// Running statements on the class server, and what its failures mean.
#pragma once

#include "platform/AppError.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

// Every failure of the class server raises this, with a message in Polish.
class ClassServerError : public AppError {
public:
    ClassServerError(const QString& message, QString sqlState)
        : AppError(message), sqlState_(std::move(sqlState)) {}
    // PostgreSQL's five-character code, empty when the driver gave none.
    const QString& sqlState() const { return sqlState_; }

private:
    QString sqlState_;
};
// The server could not be reached, or the connection broke: trying later may work.
class ClassUnreachable : public ClassServerError {
public:
    using ClassServerError::ClassServerError;
};

// The connection lost, or never made, judged by the error alone.
bool isConnectionFailure(const QSqlError& error);
// Raises ClassUnreachable or ClassServerError for the error, saying what was being done.
[[noreturn]] void throwClassError(const QSqlError& error, const QString& doing);

// A forward-only query prepared on db; raises on failure.
QSqlQuery preparedClassQuery(const QSqlDatabase& db, const QString& sql, const QString& doing);
// Executes a prepared query with its bound values, or a plain statement; raises on failure.
void runClassQuery(QSqlQuery& query, const QString& doing);
void runClassStatement(const QSqlDatabase& db, const char* sql, const QString& doing);

// Times cross the wire as UTC text and come back as milliseconds since the epoch, whatever the
// session's time zone.
QString classTimeText(const QDateTime& time);
QDateTime classTimeOf(const QVariant& epochMs);
