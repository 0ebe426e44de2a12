// Whole results read back from the store: a learner's course lessons for the course to replay,
// and the results that wait for a class server.
#include "progress/ProgressSql.h"
#include "progress/ProgressStore.h"

#include <QScopeGuard>
#include <QSqlQuery>
#include <algorithm>

using namespace ProgressSql;

std::vector<StoredLesson> ProgressStore::courseLessons(std::int64_t learnerId,
                                                       const QString& course) const {
    // The lessons, then their keys in the same order: the course's index gives the lessons in
    // time order and key_stats keeps each lesson's keys together by byte, so nothing is sorted,
    // and the keys' rows carry no text to convert.
    const auto select = [&](QSqlQuery& query, const char* sql) {
        // Each query is walked once from start to end, so forward-only lets the driver drop rows
        // already read.
        query.setForwardOnly(true);
        prepare(query, sql, fileName_);
        query.addBindValue(qint64(learnerId));
        query.addBindValue(textValue(course));
        execPrepared(query, fileName_);
    };
    // Both read one state of the file, whatever another connection writes meanwhile.
    QSqlDatabase db = this->db();
    QSqlQuery snapshot(db);
    // An explicit BEGIN on this connection makes the two SELECTs below part of one read
    // transaction. Without it, each SELECT could see a different state of the file.
    exec(snapshot, "BEGIN", fileName_);
    // The guard ends the read transaction on every exit, including an exception from select.
    // COMMIT's result is not checked.
    const auto endSnapshot = qScopeGuard([&] { snapshot.exec(QStringLiteral("COMMIT")); });
    QSqlQuery lesson(db);
    select(lesson, "SELECT id, finished_at, elapsed_ms, typed FROM exercises"
                   " WHERE learner_id = ? AND course = ? ORDER BY finished_at, id");
    QSqlQuery key(db);
    select(key, "SELECT k.exercise_id, k.byte, k.hits, k.misses, k.timed, k.time_ms"
                " FROM exercises e JOIN key_stats k ON k.exercise_id = e.id"
                " WHERE e.learner_id = ? AND e.course = ? ORDER BY e.finished_at, e.id, k.byte");
    std::vector<StoredLesson> lessons;
    // The two cursors advance together, as in a merge. The key cursor stays on the first row of
    // the lesson not yet reached. For example, with lessons 7 and 9 and key rows 7, 7, 9, lesson 7
    // takes two rows, stops at 9, and lesson 9 takes the last one. A lesson without key rows takes
    // none. This only works while both ORDER BY clauses sort the same way.
    bool keyRow = key.next();
    // Starts at 0 for the first lesson. After that, each lesson reserves as many keys as the one
    // before it had.
    std::size_t keysBefore = 0;
    while (lesson.next()) {
        const std::int64_t id = lesson.value(0).toLongLong();
        // In UTC: a local time would ask for the time zone at every lesson.
        StoredLesson& l = lessons.emplace_back(
            StoredLesson{QDateTime::fromString(lesson.value(1).toString(), Qt::ISODateWithMs),
                         lesson.value(2).toInt(),
                         lesson.value(3).toInt(),
                         {}});
        // Lessons in a row practise much the same keys.
        l.keys.reserve(keysBefore);
        for (; keyRow && key.value(0).toLongLong() == id; keyRow = key.next()) {
            // Read as the driver holds them, without a conversion per value.
            const auto number = [&key](int column) { return key.value(column).toLongLong(); };
            // The casts keep the low bits of each 64-bit value; for example, a byte column of 260
            // would become 4.
            l.keys.push_back({std::uint8_t(number(1)),
                              std::uint32_t(number(2)),
                              std::uint32_t(number(3)),
                              std::uint32_t(number(4)),
                              std::uint64_t(number(5)),
                              {}});
        }
        keysBefore = l.keys.size();
    }
    return lessons;
}

// Fills the key rows first, then attaches each wrong_keys row to the key with the same expected
// byte. Both queries sort by byte, and wrong rows also by typed byte, so each key's wrong list
// comes out ascending by typed byte.
void ProgressStore::readKeys(ResultRecord& r, std::int64_t exerciseId) const {
    QSqlQuery keys(db());
    keys.setForwardOnly(true);
    prepare(keys,
            "SELECT byte, hits, misses, timed, time_ms FROM key_stats WHERE exercise_id = ?"
            " ORDER BY byte",
            fileName_);
    keys.addBindValue(qint64(exerciseId));
    execPrepared(keys, fileName_);
    while (keys.next())
        r.keys.push_back({std::uint8_t(keys.value(0).toInt()),
                          keys.value(1).toUInt(),
                          keys.value(2).toUInt(),
                          keys.value(3).toUInt(),
                          keys.value(4).toULongLong(),
                          {}});
    QSqlQuery wrong(db());
    wrong.setForwardOnly(true);
    prepare(wrong,
            "SELECT byte, typed_byte, count FROM wrong_keys WHERE exercise_id = ?"
            " ORDER BY byte, typed_byte",
            fileName_);
    wrong.addBindValue(qint64(exerciseId));
    execPrepared(wrong, fileName_);
    while (wrong.next()) {
        const auto byte = std::uint8_t(wrong.value(0).toInt());
        const auto key = std::find_if(r.keys.begin(), r.keys.end(),
                                      [byte](const KeyRecord& k) { return k.byte == byte; });
        // A wrong_keys row whose byte has no key_stats row in this exercise is dropped.
        if (key != r.keys.end())
            key->wrong.emplace_back(std::uint8_t(wrong.value(1).toInt()), wrong.value(2).toUInt());
    }
}

std::vector<ResultRecord> ProgressStore::unsentRecords(std::size_t limit) const {
    QSqlQuery query(db());
    query.setForwardOnly(true);
    prepare(query,
            "SELECT e.id, e.uid, e.finished_at, e.kind, e.dictionary, e.typed, e.errors,"
            " e.elapsed_ms, e.speed, e.wpm, e.effective, e.grade, e.course, l.uid"
            " FROM exercises e LEFT JOIN learners l ON l.id = e.learner_id WHERE e.sent = 0"
            " ORDER BY e.finished_at, e.id LIMIT ?",
            fileName_);
    // LIMIT is bound as a signed 64-bit value. A size_t above INT64_MAX is clamped to it, which
    // leaves the limit with no effect in practice.
    query.addBindValue(qint64(std::min<std::size_t>(limit, INT64_MAX)));
    execPrepared(query, fileName_);
    // ResultRecord holds only the uid, so the row id is kept beside each record for readKeys. The
    // keys are read only after the main query has been stepped to its end.
    std::vector<std::pair<std::int64_t, ResultRecord>> found;
    while (query.next()) {
        ResultRecord r;
        r.uid = query.value(1).toString();
        r.finishedAt = timeOfStored(query.value(2));
        r.kind = query.value(3).toString();
        r.dictionary = query.value(4).toString();
        r.typed = query.value(5).toInt();
        r.errors = query.value(6).toInt();
        r.elapsedMs = query.value(7).toInt();
        r.speed = query.value(8).toInt();
        r.wpm = query.value(9).toInt();
        r.effective = query.value(10).toInt();
        r.grade = query.value(11).toString();
        r.course = query.value(12).toString();
        // Through the LEFT JOIN, a result without a learner gives a NULL l.uid, which becomes an
        // empty string here.
        r.learnerUid = query.value(13).toString();
        found.emplace_back(query.value(0).toLongLong(), std::move(r));
    }
    std::vector<ResultRecord> records;
    records.reserve(found.size());
    for (auto& [id, r] : found) {
        readKeys(r, id);
        records.push_back(std::move(r));
    }
    return records;
}

void ProgressStore::markSent(const std::vector<QString>& uids) {
    QSqlDatabase db = this->db();
    Transaction transaction(db, fileName_);
    QSqlQuery query(db);
    // A uid the file does not hold updates nothing, and a repeated uid sets the same flag again.
    // Every update commits in the one transaction.
    prepare(query, "UPDATE exercises SET sent = 1 WHERE uid = ?", fileName_);
    for (const QString& uid : uids) {
        query.bindValue(0, textValue(uid));
        execPrepared(query, fileName_);
    }
    transaction.commit();
}
