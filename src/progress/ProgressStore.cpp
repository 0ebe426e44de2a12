/*
 * Owns one SQLite file through a Qt SQL connection of its own, opened and migrated by the
 * constructor and removed by the destructor. It reads and writes results, per-key sums, wrong
 * keys, the recording switch and options. Every statement goes through ProgressSql, so driver
 * errors arrive as CorruptProgress, BusyProgress or AppError. The writes of several rows run
 * inside a ProgressSql::Transaction, and insert works inside its caller's. The reads of results
 * and key figures keep to the current learner through currentLearnerFilter, and key reads can be
 * cut to that learner's newest N exercises.
 */
#include "progress/ProgressStore.h"

#include "platform/QtPath.h"
#include "progress/CurrentLearnerSql.h"
#include "progress/ProgressSchema.h"
#include "progress/ProgressSql.h"

#include <QScopeGuard>
#include <QSqlQuery>
#include <atomic>

using namespace ProgressSql;

namespace {
QString newConnectionName() {
    // QSqlDatabase keeps connections by name, and adding one under a name in use replaces it. The
    // atomic counter keeps names distinct across threads, so the first store gets
    // "kalvo-progress-0" and the next "kalvo-progress-1".
    static std::atomic<int> counter{0};
    return QStringLiteral("kalvo-progress-%1").arg(counter++);
}

// A LIMIT that keeps every row when asked for all.
int limitOf(int lastExercises) {
    // SQLite reads a negative LIMIT as no limit: 10 gives LIMIT 10, while 0 or -5 gives LIMIT -1
    // and keeps every row.
    return lastExercises > 0 ? lastExercises : -1;
}

// IS rather than = also matches when learner_id and the compared value are both NULL.
const std::string currentLearnerFilter = std::string(" learner_id IS ") + currentLearnerId;

// The newest come first, with id breaking ties of the same finished_at, so LIMIT keeps the latest
// N.
const std::string recentExercises = "SELECT id FROM exercises WHERE" + currentLearnerFilter +
                                    " ORDER BY finished_at DESC, id DESC LIMIT :limit";
} // namespace

ProgressStore::ProgressStore(const std::filesystem::path& file, EmptyFile empty, int busyTimeoutMs)
    : connection_(newConnectionName()), fileName_(toQtPath(file)), busyTimeoutMs_(busyTimeoutMs) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        db.setDatabaseName(fileName_);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
        if (!db.open()) {
            // The error is copied before the handle is dropped. The handle is cleared so that
            // removeDatabase finds no copy of the connection in use. Then fail throws.
            const QSqlError error = db.lastError();
            db = {};
            QSqlDatabase::removeDatabase(connection_);
            fail(error, fileName_);
        }
    }
    try {
        QSqlDatabase db = this->db();
        QSqlQuery query(db);
        // SQLite leaves foreign keys off on each new connection; without this line the schema's ON
        // DELETE CASCADE clauses would do nothing.
        exec(query, "PRAGMA foreign_keys = ON", fileName_);
        // The emptiness is counted before migrateProgress, which would otherwise give a refused
        // empty file its tables.
        if (empty == EmptyFile::Refuse &&
            intValue(query, "SELECT COUNT(*) FROM sqlite_master", fileName_) == 0)
            throw EmptyProgress(QStringLiteral("Plik postępów %1 jest pusty").arg(fileName_));
        migrateProgress(db, fileName_);
    } catch (...) {
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
        throw;
    }
}

ProgressStore::~ProgressStore() {
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
}

QSqlDatabase ProgressStore::db() const {
    // false returns the existing connection without trying to open it again.
    return QSqlDatabase::database(connection_, false);
}

std::int64_t ProgressStore::record(const ExerciseOutcome& outcome, const QDateTime& finishedAt) {
    QSqlDatabase db = this->db();
    Transaction transaction(db, fileName_);
    ResultRecord r = resultRecordOf(outcome, finishedAt);
    // The learner is read inside the transaction, which holds the write lock, so it cannot change
    // before the insert.
    const std::optional<Learner> learner = currentLearner();
    if (learner)
        r.learnerUid = learner->uid;
    // A new uid is never in the file. The learner goes by the id just read, so that the result
    // is theirs even where a damaged index would not find their uid.
    const std::int64_t id =
        insert(r, learner ? std::optional<std::int64_t>(learner->id) : std::nullopt).value_or(0);
    transaction.commit();
    // The id is 0 when insert ignored the result as one already in the file.
    return id;
}

std::size_t ProgressStore::record(const std::vector<ResultRecord>& records) {
    QSqlDatabase db = this->db();
    Transaction transaction(db, fileName_);
    std::size_t added = 0;
    for (const ResultRecord& r : records)
        if (insert(r))
            ++added;
    transaction.commit();
    return added;
}

// Writes one result with its key rows, its wrong-key rows and the learner's settings. It opens no
// transaction itself, so the caller's rollback undoes a failure part-way. It returns nothing, and
// writes no key rows or settings, when the uid is already stored.
std::optional<std::int64_t> ProgressStore::insert(const ResultRecord& r,
                                                  std::optional<std::int64_t> learner) {
    QSqlDatabase db = this->db();
    QSqlQuery query(db);
    QVariant learnerId; // NULL: no learner, or one deleted since
    // An id passed in wins over the record's uid. A uid that matches no learner leaves learner_id
    // NULL.
    if (learner) {
        learnerId = qint64(*learner);
    } else if (!r.learnerUid.isEmpty()) {
        // Read from the table itself: a handful of rows, and a damaged index must not leave the
        // result to nobody.
        prepare(query, "SELECT id FROM learners NOT INDEXED WHERE uid = ?", fileName_);
        query.addBindValue(r.learnerUid);
        execPrepared(query, fileName_);
        if (query.next())
            learnerId = query.value(0).toLongLong();
    }
    // OR IGNORE together with the unique index on uid is what drops a result written before.
    prepare(query,
            "INSERT OR IGNORE INTO exercises (uid, finished_at, kind, dictionary, typed, errors,"
            " elapsed_ms, speed, wpm, effective, grade, course, learner_id)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            fileName_);
    // The bind order must match the column list above: thirteen values.
    for (const QVariant& v :
         {textValue(r.uid), QVariant(storedTime(r.finishedAt)), textValue(r.kind),
          textValue(r.dictionary), QVariant(r.typed), QVariant(r.errors), QVariant(r.elapsedMs),
          QVariant(r.speed), QVariant(r.wpm), QVariant(r.effective), textValue(r.grade),
          textValue(r.course), learnerId})
        query.addBindValue(v);
    execPrepared(query, fileName_);
    if (query.numRowsAffected() == 0)
        return std::nullopt;
    const std::int64_t id = query.lastInsertId().toLongLong();

    // Both statements are prepared once and rebound for every key.
    QSqlQuery keys(db);
    prepare(keys,
            "INSERT INTO key_stats (exercise_id, byte, hits, misses, timed, time_ms)"
            " VALUES (?, ?, ?, ?, ?, ?)",
            fileName_);
    QSqlQuery wrong(db);
    prepare(wrong,
            "INSERT INTO wrong_keys (exercise_id, byte, typed_byte, count) VALUES (?, ?, ?, ?)",
            fileName_);
    for (const KeyRecord& k : r.keys) {
        keys.bindValue(0, qint64(id));
        keys.bindValue(1, int(k.byte));
        keys.bindValue(2, k.hits);
        keys.bindValue(3, k.misses);
        keys.bindValue(4, k.timed);
        keys.bindValue(5, qulonglong(k.timeMs));
        execPrepared(keys, fileName_);
        for (const auto& [typed, count] : k.wrong) {
            wrong.bindValue(0, qint64(id));
            wrong.bindValue(1, int(k.byte));
            wrong.bindValue(2, int(typed));
            wrong.bindValue(3, count);
            execPrepared(wrong, fileName_);
        }
    }
    // Settings are written only when a learner was resolved.
    if (!learnerId.isNull())
        writeLearnerSettings(learnerId.toLongLong(), r.learnerSettings);
    return id;
}

KeySummaries keySummariesOf(QSqlQuery& query) {
    // Indexed by byte value and zero-initialised, so keys with no rows stay at zero. Columns are
    // read in the order of keySummaries' SELECT, and bytes outside 0 to 255 are skipped.
    KeySummaries summaries{};
    while (query.next()) {
        const int b = query.value(0).toInt();
        if (b < 0 || b > 255)
            continue;
        KeySummary& s = summaries[std::size_t(b)];
        // Sums of a long history, or from a server that adds in 64 bits.
        s.hits = std::uint32_t(query.value(1).toLongLong());
        s.misses = std::uint32_t(query.value(2).toLongLong());
        s.timed = std::uint32_t(query.value(3).toLongLong());
        s.timeMs = std::uint64_t(query.value(4).toLongLong());
    }
    return summaries;
}

ResultRow resultRowOf(const QSqlQuery& query) {
    ResultRow r;
    // The column positions follow the SELECT in results().
    r.id = query.value(0).toLongLong();
    r.finishedAt = timeOfStored(query.value(1));
    r.kind = query.value(2).toString();
    r.dictionary = query.value(3).toString();
    r.typed = query.value(4).toInt();
    r.errors = query.value(5).toInt();
    r.elapsedMs = query.value(6).toInt();
    r.speed = query.value(7).toInt();
    r.wpm = query.value(8).toInt();
    r.effective = query.value(9).toInt();
    r.grade = query.value(10).toString();
    return r;
}

std::vector<ResultRow> ProgressStore::results() const {
    QSqlQuery query(db());
    // Forward-only, so Qt keeps no rows already read.
    query.setForwardOnly(true);
    exec(query,
         "SELECT id, finished_at, kind, dictionary, typed, errors, elapsed_ms, speed, wpm,"
         " effective, grade FROM exercises WHERE" +
             currentLearnerFilter + " ORDER BY finished_at, id",
         fileName_);
    std::vector<ResultRow> rows;
    while (query.next()) {
        rows.push_back(resultRowOf(query));
    }
    return rows;
}

KeySummaries ProgressStore::keySummaries(int lastExercises) const {
    QSqlQuery query(db());
    query.setForwardOnly(true);
    prepare(query,
            ("SELECT byte, SUM(hits), SUM(misses), SUM(timed), SUM(time_ms) FROM key_stats"
             " WHERE exercise_id IN (" +
             recentExercises + ") GROUP BY byte")
                .c_str(),
            fileName_);
    query.bindValue(QStringLiteral(":limit"), limitOf(lastExercises));
    execPrepared(query, fileName_);
    return keySummariesOf(query);
}

std::vector<std::pair<char, std::uint32_t>> ProgressStore::wrongTyped(char expected,
                                                                      int lastExercises) const {
    QSqlQuery query(db());
    query.setForwardOnly(true);
    prepare(query,
            (std::string("SELECT typed_byte, SUM(count) AS n FROM wrong_keys WHERE byte = :byte"
                         " AND exercise_id IN (") +
             recentExercises + ") GROUP BY typed_byte ORDER BY n DESC, typed_byte")
                .c_str(),
            fileName_);
    // Going through uint8_t makes a byte above 127, which is negative as a signed char, bind as
    // 128 to 255.
    query.bindValue(QStringLiteral(":byte"), int(std::uint8_t(expected)));
    query.bindValue(QStringLiteral(":limit"), limitOf(lastExercises));
    execPrepared(query, fileName_);
    std::vector<std::pair<char, std::uint32_t>> wrong;
    while (query.next())
        wrong.emplace_back(char(query.value(0).toInt()), query.value(1).toUInt());
    return wrong;
}

std::int64_t ProgressStore::exerciseCount() const {
    QSqlQuery query(db());
    // intValue yields an int, widened to the 64-bit return.
    return intValue(query, "SELECT COUNT(*) FROM exercises WHERE" + currentLearnerFilter,
                    fileName_);
}

int ProgressStore::schemaVersion() const {
    QSqlQuery query(db());
    return intValue(query, "PRAGMA user_version", fileName_);
}

bool ProgressStore::recordingWanted() const {
    QSqlQuery query(db());
    exec(query, "SELECT value FROM settings WHERE name = 'recording'", fileName_);
    // An absent row, or any value other than "off", counts as on.
    return !query.next() || query.value(0).toString() != QLatin1String("off");
}

void ProgressStore::setRecordingWanted(bool on) {
    QSqlQuery query(db());
    // A single statement outside a transaction, which SQLite commits by itself.
    exec(query,
         std::string("INSERT OR REPLACE INTO settings (name, value) VALUES ('recording', '") +
             (on ? "on" : "off") + "')",
         fileName_);
}

namespace {
// The prefix keeps options apart from the other rows of settings, such as "recording" and "write
// test".
const QString optionPrefix = QStringLiteral("option.");
}

std::map<QString, QString> ProgressStore::options() const {
    QSqlQuery query(db());
    query.setForwardOnly(true);
    exec(query, "SELECT name, value FROM settings WHERE name LIKE 'option.%'", fileName_);
    std::map<QString, QString> values;
    while (query.next())
        values[query.value(0).toString().mid(optionPrefix.size())] = query.value(1).toString();
    return values;
}

void ProgressStore::setOptions(const std::map<QString, QString>& values) {
    QSqlDatabase db = this->db();
    Transaction transaction(db, fileName_);
    QSqlQuery query(db);
    prepare(query, "INSERT OR REPLACE INTO settings (name, value) VALUES (?, ?)", fileName_);
    for (const auto& [name, value] : values) {
        query.bindValue(0, optionPrefix + name);
        // A null value binds as an empty text, since value is NOT NULL.
        query.bindValue(1, textValue(value));
        execPrepared(query, fileName_);
    }
    transaction.commit();
}

void ProgressStore::checkWritable() {
    QSqlDatabase db = this->db();
    QSqlQuery query(db);
    // A lock that another program holds says nothing about the file: no waiting for it here.
    exec(query, "PRAGMA busy_timeout = 0", fileName_);
    const auto waitAgain = qScopeGuard(
        [&] { query.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(busyTimeoutMs_)); });
    // The transaction is never committed, so its destructor rolls back the test row. It is
    // destroyed before waitAgain, so the rollback comes before the timeout is restored.
    Transaction transaction(db, fileName_);
    exec(query, "INSERT OR REPLACE INTO settings (name, value) VALUES ('write test', '')",
         fileName_);
}
