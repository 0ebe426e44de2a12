#include "progress/ProgressSchema.h"

#include "progress/ProgressSql.h"
#include "progress/ProgressStore.h"

#include <QScopeGuard>
#include <QSqlQuery>

namespace {
// The first released layout: results and per-key counts.
constexpr const char* version1[] = {
    "CREATE TABLE exercises (id INTEGER PRIMARY KEY, finished_at TEXT NOT NULL,"
    " kind TEXT NOT NULL, typed INTEGER NOT NULL, errors INTEGER NOT NULL,"
    " elapsed_ms INTEGER NOT NULL, speed INTEGER NOT NULL, wpm INTEGER NOT NULL,"
    " effective INTEGER NOT NULL, grade TEXT NOT NULL)",
    "CREATE TABLE key_stats (exercise_id INTEGER NOT NULL REFERENCES exercises(id)"
    " ON DELETE CASCADE, byte INTEGER NOT NULL, hits INTEGER NOT NULL,"
    " misses INTEGER NOT NULL, timed INTEGER NOT NULL, time_ms INTEGER NOT NULL,"
    " PRIMARY KEY (exercise_id, byte))",
    nullptr};

// The dictionary of each result, what was typed instead of each key, and the recording switch.
constexpr const char* version2[] = {
    "ALTER TABLE exercises ADD COLUMN dictionary TEXT NOT NULL DEFAULT ''",
    "CREATE TABLE wrong_keys (exercise_id INTEGER NOT NULL REFERENCES exercises(id)"
    " ON DELETE CASCADE, byte INTEGER NOT NULL, typed_byte INTEGER NOT NULL,"
    " count INTEGER NOT NULL, PRIMARY KEY (exercise_id, byte, typed_byte))",
    "CREATE INDEX exercises_by_time ON exercises (finished_at, id)",
    "CREATE TABLE settings (name TEXT PRIMARY KEY, value TEXT NOT NULL)", nullptr};

// The id each result is given when it finishes, so that a result written again (from the journal
// of results that waited, after a crash) is left out. Older results have none.
constexpr const char* version3[] = {"ALTER TABLE exercises ADD COLUMN uid TEXT",
                                    "CREATE UNIQUE INDEX exercises_by_uid ON exercises (uid)",
                                    nullptr};

// Several learners on one computer, each with results, course state and targets of their own; the
// course a lesson belongs to; and which results a class server has not had yet. Results from
// before the ids get one, so that a server can tell every result apart.
constexpr const char* version4[] = {
    "CREATE TABLE learners (id INTEGER PRIMARY KEY, uid TEXT NOT NULL UNIQUE,"
    " name TEXT NOT NULL, created_at TEXT NOT NULL)",
    "CREATE TABLE learner_settings (learner_id INTEGER NOT NULL REFERENCES learners(id)"
    " ON DELETE CASCADE, name TEXT NOT NULL, value TEXT NOT NULL,"
    " PRIMARY KEY (learner_id, name))",
    "ALTER TABLE exercises ADD COLUMN learner_id INTEGER REFERENCES learners(id)",
    "ALTER TABLE exercises ADD COLUMN course TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE exercises ADD COLUMN sent INTEGER NOT NULL DEFAULT 0",
    "CREATE INDEX exercises_by_learner ON exercises (learner_id, finished_at, id)",
    "CREATE INDEX exercises_by_course ON exercises (learner_id, course, finished_at, id)",
    "CREATE INDEX exercises_unsent ON exercises (finished_at, id) WHERE sent = 0",
    // Each result's keys kept together in the order of their key, so that replaying a course
    // reads them without a look-up per key: the table is rebuilt without its rowid.
    "CREATE TABLE key_stats_by_exercise (exercise_id INTEGER NOT NULL REFERENCES exercises(id)"
    " ON DELETE CASCADE, byte INTEGER NOT NULL, hits INTEGER NOT NULL,"
    " misses INTEGER NOT NULL, timed INTEGER NOT NULL, time_ms INTEGER NOT NULL,"
    " PRIMARY KEY (exercise_id, byte)) WITHOUT ROWID",
    "INSERT INTO key_stats_by_exercise (exercise_id, byte, hits, misses, timed, time_ms)"
    " SELECT exercise_id, byte, hits, misses, timed, time_ms FROM key_stats",
    "DROP TABLE key_stats", "ALTER TABLE key_stats_by_exercise RENAME TO key_stats",
    // A random (version 4) UUID in its usual text form.
    "UPDATE exercises SET uid = lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2)))"
    " || '-4' || substr(lower(hex(randomblob(2))), 2) || '-'"
    " || substr('89ab', 1 + abs(random() % 4), 1) || substr(lower(hex(randomblob(2))), 2)"
    " || '-' || lower(hex(randomblob(6))) WHERE uid IS NULL",
    nullptr};
} // namespace

const char* const* migrationSteps(int version) {
    switch (version) {
    case 1:
        return version1;
    case 2:
        return version2;
    case 3:
        return version3;
    case 4:
        return version4;
    }
    return nullptr;
}

void migrateProgress(QSqlDatabase& db, const QString& fileName) {
    QSqlQuery query(db);
    const int current = ProgressSql::intValue(query, "PRAGMA user_version", fileName);
    // No version of this program writes a negative one, and none has steps to climb from it.
    if (current < 0)
        throw AppError(QStringLiteral("Plik %1 nie jest plikiem postępów").arg(fileName));
    if (current > progressSchemaVersion)
        throw AppError(
            QStringLiteral("Plik postępów %1 zapisała nowsza wersja programu").arg(fileName));
    // A damaged history could take the new schema and fail only when it is read; one that is
    // refused must stay as it was.
    if (current > 0 && current < progressSchemaVersion) {
        // The whole check, indexes too: the migration reads every table, and a file that fails
        // a reading afterwards would be refused changed.
        ProgressSql::exec(query, "PRAGMA integrity_check", fileName);
        if (!query.next() || query.value(0).toString() != QLatin1String("ok"))
            throw CorruptProgress(QStringLiteral("Plik postępów %1 jest uszkodzony").arg(fileName));
        query.finish();
    }
    if (current == progressSchemaVersion)
        return;
    // A step that rebuilds a table of a long history changes more pages than SQLite keeps by
    // default, and each one spilled goes to the disk twice.
    ProgressSql::exec(query, "PRAGMA cache_size = -65536", fileName);
    const auto defaultCache =
        qScopeGuard([&] { QSqlQuery(db).exec(QStringLiteral("PRAGMA cache_size = -2000")); });
    // All the steps in one transaction: a file whose migration fails stays as it was.
    ProgressSql::Transaction transaction(db, fileName);
    for (int version = current + 1; version <= progressSchemaVersion; ++version) {
        for (const char* const* step = migrationSteps(version); *step; ++step)
            ProgressSql::exec(query, *step, fileName);
        ProgressSql::exec(query, "PRAGMA user_version = " + std::to_string(version), fileName);
    }
    transaction.commit();
}
