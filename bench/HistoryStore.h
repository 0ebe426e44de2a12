// A generated history file of many results, written in one SQL statement: a transaction per
// result would take minutes.
#pragma once

#include "progress/ProgressStore.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <filesystem>
#include <stdexcept>

// A learner's years: about forty kinds of exercise, one every quarter of an hour or so, speeds
// that wander and slowly climb.
inline std::filesystem::path generatedHistory(const QTemporaryDir& dir, int count) {
    // The count is in the file name so that histories of several sizes can sit in the same
    // temporary folder without overwriting each other.
    const std::filesystem::path file =
        dir.filePath(QStringLiteral("history-%1.sqlite").arg(count)).toStdString();
    { ProgressStore store(file); }
    // A connection of its own, named after the count, so that it can be removed by name once the
    // QSqlDatabase handle in the block below has gone out of scope.
    const QString connection = QStringLiteral("generate-%1").arg(count);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QString::fromStdString(file.string()));
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("BEGIN"));
        // The recursive CTE yields i from 0 to count - 1, one row each. For i = 1 that is a time
        // 900 + 7919 % 600 = 1019 s after the start, a speed of 120 + 0 + 53 = 173, wpm 173 / 5 =
        // 34 (integer division), and effective 173 - 1 * 3 = 170. The speed gains one for every
        // 2,000 results.
        const bool filled = q.exec(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1 - 1)"
                " INSERT INTO exercises (finished_at, kind, dictionary, typed, errors, elapsed_ms,"
                " speed, wpm, effective, grade)"
                " SELECT strftime('%Y-%m-%dT%H:%M:%fZ', '2019-01-07T16:00:00',"
                "   '+' || (i * 900 + (i * 7919) % 600) || ' seconds'),"
                " CASE WHEN i % 40 < 30 THEN 'Lekcja ' || (i % 30 + 1) || ': dferjkui'"
                "   ELSE 'Losowe słowa - j.polski ' || (i % 10) END,"
                " CASE WHEN i % 40 < 30 THEN '' ELSE 'polski' END,"
                " 300 + i % 200, i % 17, 60000 + (i * 37) % 60000,"
                " 120 + i / 2000 + (i * 53) % 60, (120 + i / 2000 + (i * 53) % 60) / 5,"
                " 120 + i / 2000 + (i * 53) % 60 - (i % 17) * 3,"
                " CASE i % 4 WHEN 0 THEN 'niedostateczny' WHEN 1 THEN 'dostateczny'"
                "   WHEN 2 THEN 'dobry' ELSE 'bardzo dobry' END FROM n")
                .arg(count));
        // COMMIT runs even when the fill failed; the failure is thrown only after the connection
        // is closed.
        q.exec(QStringLiteral("COMMIT"));
        db.close();
        if (!filled)
            throw std::runtime_error("the history was not filled");
    }
    // Removed only after the block has ended, so that no QSqlDatabase handle to the connection is
    // still alive when Qt drops it.
    QSqlDatabase::removeDatabase(connection);
    // The file is reopened through ProgressStore to check that exactly count rows came through.
    if (ProgressStore(file).exerciseCount() != count)
        throw std::runtime_error("the history was not filled");
    return file;
}
