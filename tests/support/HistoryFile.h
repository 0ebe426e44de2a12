// A history file holding given results, as the store writes them, in one transaction: one per
// result would take seconds for the long histories the windows are tested with.
#pragma once

#include "progress/ProgressStore.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

inline void writeHistory(const std::filesystem::path& file, const std::vector<ResultRow>& rows) {
    { ProgressStore store(file); }
    const QString connection = QStringLiteral("test-history");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QString::fromStdString(file.string()));
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(db.transaction());
        QSqlQuery insert(db);
        ASSERT_TRUE(insert.prepare(QStringLiteral(
            "INSERT INTO exercises (finished_at, kind, dictionary, typed, errors, elapsed_ms,"
            " speed, wpm, effective, grade) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")));
        // SQL NULL is no text: a null QString binds as an empty one, as the store has it.
        const auto text = [](const QString& s) { return QVariant(s.isNull() ? QString("") : s); };
        for (const ResultRow& r : rows) {
            for (const QVariant& v :
                 {QVariant(r.finishedAt.toUTC().toString(Qt::ISODateWithMs)), text(r.kind),
                  text(r.dictionary), QVariant(r.typed), QVariant(r.errors), QVariant(r.elapsedMs),
                  QVariant(r.speed), QVariant(r.wpm), QVariant(r.effective), text(r.grade)})
                insert.addBindValue(v);
            ASSERT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
        }
        ASSERT_TRUE(db.commit());
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

// The rows as the store reads them back, with their ids, oldest first.
inline std::vector<ResultRow> storedRows(const std::filesystem::path& file) {
    return ProgressStore(file).results();
}
