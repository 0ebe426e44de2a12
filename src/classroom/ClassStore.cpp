/*
 * Keeps one named Qt SQL connection to the class server for each ClassStore and sends finished
 * exercises over it. The constructor opens the connection and sets up its session. send opens a
 * transaction, registers each learner of the batch, then passes the whole batch as one JSON
 * parameter to a single statement. That statement inserts the results with their key rows and
 * wrong keys and adds to the per-day and per-month key sums. inTransaction_ records whether a
 * transaction is open, so that a failure rolls back only once, and the destructor closes and
 * removes the connection.
 */
#include "classroom/ClassStore.h"

#include "classroom/ClassSql.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>
#include <map>
#include <set>

namespace {
QString newClassConnectionName() {
    // The counter is shared by every store and thread: the first store gets kalvo-class-1 and the
    // next kalvo-class-2, so no store replaces another's connection.
    static std::atomic<int> made{0};
    return QStringLiteral("kalvo-class-%1").arg(++made);
}

// PostgreSQL's text cannot hold the character 0; everything else is kept as written.
QString storableText(QString text) {
    return text.remove(QChar(0));
}

// The whole batch as one JSON parameter: one statement, every text a bound value.
QString batchJson(const std::vector<ClassResult>& results) {
    QJsonArray batch;
    std::set<QString> seen;
    for (const ClassResult& c : results) {
        const ResultRecord& r = c.record;
        // The statement joins rows by uid: a result twice in one batch goes once.
        if (!seen.insert(r.uid).second)
            continue;
        // Each field of the keys as an array of its own: the server unnests them side by side,
        // far quicker than reading an object per key.
        QJsonArray bytes, hits, misses, timed, timeMs, wrongExpected, wrongTyped, wrongCount;
        for (const KeyRecord& k : r.keys) {
            bytes.append(int(k.byte));
            hits.append(double(k.hits));
            misses.append(double(k.misses));
            timed.append(double(k.timed));
            timeMs.append(double(k.timeMs));
            // Wrong presses are flattened across all keys into three parallel arrays; a key with
            // two different wrong characters adds two entries, each carrying that key's byte in
            // we.
            for (const auto& [typed, count] : k.wrong) {
                wrongExpected.append(int(k.byte));
                wrongTyped.append(int(typed));
                wrongCount.append(double(count));
            }
        }
        // A result without a valid time still counts; it is dated when it arrives.
        const QDateTime finished =
            r.finishedAt.isValid() ? r.finishedAt : QDateTime::currentDateTime();
        // The short names kb to wn must match the column list of jsonb_to_recordset in sendSql.
        batch.append(QJsonObject{
            {QStringLiteral("uid"), storableText(r.uid)},
            {QStringLiteral("learner"), storableText(c.learnerUid)},
            {QStringLiteral("finished_at"), classTimeText(finished)},
            // The learner's calendar day, for the sums per day and month.
            {QStringLiteral("day"), finished.toLocalTime().date().toString(Qt::ISODate)},
            {QStringLiteral("kind"), storableText(r.kind)},
            {QStringLiteral("dictionary"), storableText(r.dictionary)},
            {QStringLiteral("course"), storableText(c.course)},
            {QStringLiteral("typed"), r.typed},
            {QStringLiteral("errors"), r.errors},
            {QStringLiteral("elapsed_ms"), r.elapsedMs},
            {QStringLiteral("speed"), r.speed},
            {QStringLiteral("wpm"), r.wpm},
            {QStringLiteral("effective"), r.effective},
            {QStringLiteral("grade"), storableText(r.grade)},
            {QStringLiteral("kb"), bytes},
            {QStringLiteral("kh"), hits},
            {QStringLiteral("km"), misses},
            {QStringLiteral("kt"), timed},
            {QStringLiteral("kms"), timeMs},
            {QStringLiteral("we"), wrongExpected},
            {QStringLiteral("wt"), wrongTyped},
            {QStringLiteral("wn"), wrongCount}});
    }
    return QString::fromUtf8(QJsonDocument(batch).toJson(QJsonDocument::Compact));
}

// The results new to the server, then their keys and wrong keys, in one statement.
constexpr const char* sendSql = R"(
WITH batch AS (
    SELECT * FROM jsonb_to_recordset(?::jsonb) AS b(
        uid text, learner text, finished_at timestamptz, day date, kind text, dictionary text, course text,
        typed integer, errors integer, elapsed_ms integer, speed integer, wpm integer,
        effective integer, grade text, kb integer[], kh integer[], km integer[], kt integer[],
        kms bigint[], we integer[], wt integer[], wn integer[])),
inserted AS (
    INSERT INTO kalvo.results (uid, learner_uid, finished_at, kind, dictionary, course, typed,
                               errors, elapsed_ms, speed, wpm, effective, grade)
    SELECT uid, learner, finished_at, kind, dictionary, course, typed, errors, elapsed_ms, speed,
           wpm, effective, grade FROM batch
    ON CONFLICT (uid) DO NOTHING
    RETURNING id, uid),
key_rows AS (
    INSERT INTO kalvo.key_stats (result_id, byte, hits, misses, timed, time_ms)
    SELECT i.id, k.b, k.h, k.m, k.t, k.ms
    FROM inserted i JOIN batch b ON b.uid = i.uid,
         unnest(b.kb, b.kh, b.km, b.kt, b.kms) AS k(b, h, m, t, ms)
    RETURNING 1),
new_keys AS (
    SELECT b.learner, b.day, k.b, k.h, k.m, k.t, k.ms
    FROM inserted i JOIN batch b ON b.uid = i.uid,
         unnest(b.kb, b.kh, b.km, b.kt, b.kms) AS k(b, h, m, t, ms)),
day_rows AS (
    INSERT INTO kalvo.key_days AS d (learner_uid, day, byte, hits, misses, timed, time_ms)
    SELECT learner, day, b, sum(h), sum(m), sum(t), sum(ms) FROM new_keys
    GROUP BY learner, day, b ORDER BY learner, day, b
    ON CONFLICT (learner_uid, day, byte) DO UPDATE SET hits = d.hits + excluded.hits,
        misses = d.misses + excluded.misses, timed = d.timed + excluded.timed,
        time_ms = d.time_ms + excluded.time_ms
    RETURNING 1),
month_rows AS (
    INSERT INTO kalvo.key_months AS m (learner_uid, month, byte, hits, misses, timed, time_ms)
    SELECT learner, date_trunc('month', day)::date, b, sum(h), sum(m), sum(t), sum(ms)
    FROM new_keys GROUP BY 1, 2, 3 ORDER BY 1, 2, 3
    ON CONFLICT (learner_uid, month, byte) DO UPDATE SET hits = m.hits + excluded.hits,
        misses = m.misses + excluded.misses, timed = m.timed + excluded.timed,
        time_ms = m.time_ms + excluded.time_ms
    RETURNING 1),
wrong_rows AS (
    INSERT INTO kalvo.wrong_keys (result_id, expected, typed, count)
    SELECT i.id, w.e, w.t, w.n
    FROM inserted i JOIN batch b ON b.uid = i.uid, unnest(b.we, b.wt, b.wn) AS w(e, t, n)
    RETURNING 1)
SELECT (SELECT count(*) FROM inserted), (SELECT count(*) FROM key_rows),
       (SELECT count(*) FROM wrong_rows), (SELECT count(*) FROM day_rows),
       (SELECT count(*) FROM month_rows)
)";
} // namespace

ClassStore::ClassStore(ClassSettings settings)
    : settings_(std::move(settings)), connection_(newClassConnectionName()) {
    QSqlDatabase db = classDatabase(settings_, connection_);
    if (!db.open()) {
        const QSqlError error = db.lastError();
        // The handle is released before removeDatabase, which Qt warns about while any handle to
        // the connection is still alive.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection_);
        throwClassError(error, QStringLiteral("nie można się połączyć"));
    }
    // A statement the server cannot finish must not hold the client for ever.
    runClassStatement(db, "SET statement_timeout = 60000",
                      QStringLiteral("nie można ustawić połączenia"));
    // The setup's notices ("already exists, skipping") are for psql's users.
    runClassStatement(db, "SET client_min_messages = warning",
                      QStringLiteral("nie można ustawić połączenia"));
}

ClassStore::~ClassStore() {
    {
        // The handle lives in its own block so that it is destroyed before removeDatabase runs.
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

QSqlDatabase ClassStore::database() const {
    // With false, the registered connection is returned without any attempt to open it again.
    return QSqlDatabase::database(connection_, false);
}

void ClassStore::registerLearner(const QString& learnerUid, const QString& name) {
    // Outside send no transaction is open, so a failure here rolls nothing back and only raises.
    registerLearnerInTransaction(learnerUid, name);
}

void ClassStore::registerLearnerInTransaction(const QString& learnerUid, const QString& name) {
    const QString doing = QStringLiteral("nie można zapisać ucznia %1").arg(name);
    // Another login's learner with this id is an error, not a quiet skip: row-level security
    // refuses the update.
    QSqlQuery query = preparedClassQuery(
        database(),
        "INSERT INTO kalvo.learners (uid, name, class_name) VALUES (?, ?, ?)"
        " ON CONFLICT (uid) DO UPDATE SET name = excluded.name, class_name = excluded.class_name"
        " WHERE (kalvo.learners.name, kalvo.learners.class_name)"
        " IS DISTINCT FROM (excluded.name, excluded.class_name)",
        doing);
    query.addBindValue(storableText(learnerUid));
    query.addBindValue(storableText(name));
    // The class name comes from the store's settings. The update runs only when the name or the
    // class differs, so a learner whose details are unchanged leaves the row untouched.
    query.addBindValue(storableText(settings_.className));
    runInTransaction(query, doing);
}

void ClassStore::runInTransaction(QSqlQuery& query, const QString& doing) {
    // Every statement of send goes through here. On failure, the open transaction is ended and the
    // flag cleared, so send's handler does not roll back a second time.
    if (query.exec())
        return;
    const QSqlError error = query.lastError();
    // Before the query goes: the driver frees its statement, which an aborted transaction
    // would refuse.
    if (inTransaction_) {
        database().rollback();
        inTransaction_ = false;
    }
    throwClassError(error, doing);
}

std::size_t ClassStore::send(const std::vector<ClassResult>& results) {
    // An empty batch returns 0 with no transaction and no trip to the server.
    if (results.empty())
        return 0;
    const QString doing = QStringLiteral("nie można wysłać wyników");
    QSqlDatabase db = database();
    if (!db.transaction())
        throwClassError(db.lastError(), doing);
    inTransaction_ = true;
    try {
        // One entry per learner uid, holding the name from its first result because emplace keeps
        // an existing key; each learner is registered before the batch that refers to it.
        std::map<QString, QString> learners;
        for (const ClassResult& r : results)
            learners.emplace(r.learnerUid, r.learnerName);
        for (const auto& [uid, name] : learners)
            registerLearnerInTransaction(uid, name);
        // sendSql inserts only results whose uid is new, and it builds the key rows, wrong keys
        // and day and month sums from those alone, so sending a result again adds nothing and
        // counts nothing twice.
        QSqlQuery query = preparedClassQuery(db, sendSql, doing);
        query.addBindValue(batchJson(results));
        runInTransaction(query, doing);
        query.next();
        // The first column is the count of results actually inserted: a batch of three with one
        // already on the server returns 2.
        const auto sent = std::size_t(query.value(0).toLongLong());
        // The result set is released before the commit, and the flag is cleared so that a failed
        // commit is not rolled back again in the handler.
        query.finish();
        inTransaction_ = false;
        if (!db.commit())
            throwClassError(db.lastError(), doing);
        return sent;
    } catch (...) {
        // Anything thrown inside, from registration to commit, ends the transaction if it is still
        // open and is then passed on unchanged.
        if (inTransaction_)
            db.rollback();
        inTransaction_ = false;
        throw;
    }
}

std::optional<ClassTargets> ClassStore::classTargets() {
    const QString doing = QStringLiteral("nie można odczytać celów klasy");
    QSqlQuery query = preparedClassQuery(
        database(), "SELECT target_cpm, target_accuracy FROM kalvo.classes WHERE name = ?", doing);
    // The class is the one named in the settings; a name without a row gives nullopt.
    query.addBindValue(settings_.className);
    runClassQuery(query, doing);
    if (!query.next())
        return std::nullopt;
    // target_cpm is read as an int and target_accuracy as a double.
    return ClassTargets{query.value(0).toInt(), query.value(1).toDouble()};
}

void ClassStore::setCourseState(const QString& learnerUid, const QString& state) {
    const QString doing = QStringLiteral("nie można zapisać stanu kursu");
    QSqlQuery query = preparedClassQuery(
        database(),
        "INSERT INTO kalvo.course_state (learner_uid, state) VALUES (?, ?)"
        " ON CONFLICT (learner_uid) DO UPDATE SET state = excluded.state, updated_at = now()",
        doing);
    // There is one state row per learner: a later call replaces the state and sets updated_at to
    // now().
    query.addBindValue(storableText(learnerUid));
    query.addBindValue(storableText(state));
    // This runs through runClassQuery rather than runInTransaction, so inTransaction_ is left as
    // it is.
    runClassQuery(query, doing);
}
