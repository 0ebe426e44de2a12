// Statements on the history file with every driver error turned into a message for the learner.
#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <string>

namespace ProgressSql {
// Raises CorruptProgress for a file that is not a database or is damaged, BusyProgress while
// another connection holds the lock, AppError otherwise.
[[noreturn]] void fail(const QSqlError& error, const QString& fileName);

void exec(QSqlQuery& query, const std::string& sql, const QString& fileName);
void prepare(QSqlQuery& query, const char* sql, const QString& fileName);
void execPrepared(QSqlQuery& query, const QString& fileName);
// The first column of the first row.
int intValue(QSqlQuery& query, const std::string& sql, const QString& fileName);

// SQL NULL is no text: a null QString binds as an empty one.
QVariant textValue(const QString& s);
// Dates are stored in UTC, so that sorting the text sorts the time across time-zone changes.
QString storedTime(const QDateTime& t);
// A stored time in local time; invalid when damaged.
QDateTime timeOfStored(const QVariant& stored);

// Takes the write lock at once, so that two running copies queue up instead of failing halfway;
// rolls back unless committed.
class Transaction {
public:
    Transaction(QSqlDatabase& db, const QString& fileName);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    QSqlDatabase& db_;
    QString fileName_;
    bool open_ = true;
};
} // namespace ProgressSql
