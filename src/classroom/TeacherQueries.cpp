// The teacher's side of ClassStore: the class's targets and what the views show of the class.
#include "classroom/ClassSql.h"
#include "classroom/ClassStore.h"

#include <QSqlQuery>
#include <QVariant>
#include <cmath>
#include <map>

namespace {
// A period with no start reads from "-infinity", which PostgreSQL's timestamptz and date casts
// accept, so every result counts.
QString periodStartText(ClassPeriod period, const QDateTime& now) {
    const std::optional<QDateTime> start = periodStart(period, now);
    return start ? classTimeText(*start) : QStringLiteral("-infinity");
}

// Where the period's key sums are: per day for the week, per month for the rest. The days are
// the learners' calendar days, which are the teacher's in one school.
struct KeySums {
    QString view;
    QString column;
    QString since;
};
// The key views hold calendar days or months, so only the start's date is kept. With no start,
// "-infinity" is used as the date.
KeySums keySumsOf(ClassPeriod period, const QDateTime& now) {
    const std::optional<QDateTime> start = periodStart(period, now);
    const QString since = start ? start->date().toString(Qt::ISODate) : QStringLiteral("-infinity");
    if (period == ClassPeriod::ThisWeek)
        return {QStringLiteral("kalvo.class_key_days"), QStringLiteral("day"), since};
    return {QStringLiteral("kalvo.class_key_months"), QStringLiteral("month"), since};
}

// The keys summed over the period, of the rows whose column (a class's or a learner's) holds
// the value.
KeySummaries keySummariesOf(const QSqlDatabase& db, const QString& column, const QString& value,
                            ClassPeriod period, const QDateTime& now, const QString& doing) {
    // The view and column names are spliced into the text because bound values cannot name
    // columns; only literals from this file reach them, while the class or learner and the start
    // are bound. %2 is the view's date column and %3 the filtered column, in the order of the arg
    // call.
    const KeySums sums = keySumsOf(period, now);
    QSqlQuery query = preparedClassQuery(
        db,
        QStringLiteral("SELECT byte, sum(hits), sum(misses), sum(timed), sum(time_ms) FROM %1"
                       " WHERE %3 = ? AND %2 >= ?::date GROUP BY byte")
            .arg(sums.view, sums.column, column),
        doing);
    query.addBindValue(value);
    query.addBindValue(sums.since);
    runClassQuery(query, doing);
    // One row comes back per byte pressed in the period, carrying its four sums.
    return keySummariesOf(query);
}

// A NULL, such as a FILTERed average over no rows gives, becomes no value rather than 0.
std::optional<double> optionalDouble(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

// Per cent of the characters typed right.
std::optional<double> accuracyOf(const QVariant& typed, const QVariant& errors) {
    // No characters typed, or a NULL sum, gives no accuracy rather than a division by zero. More
    // errors than characters is held at 0. For example, 200 typed with 10 errors gives 95, and
    // with 250 errors gives 0.
    if (typed.isNull() || typed.toLongLong() <= 0)
        return std::nullopt;
    const double t = typed.toDouble();
    return std::max(0.0, 100.0 * (t - errors.toDouble()) / t);
}

// The learners of the class with their figures over the period; n numbers each learner's
// results in the period from the newest.
constexpr const char* overviewSql = R"(
WITH period AS (
    SELECT learner_uid, typed, errors, elapsed_ms, speed,
           row_number() OVER (PARTITION BY learner_uid ORDER BY finished_at DESC, uid DESC) AS n
    FROM kalvo.class_results
    WHERE class_name = ? AND finished_at >= ?::timestamptz),
totals AS (
    SELECT learner_uid, count(*) AS lessons, sum(elapsed_ms) AS ms, avg(speed) AS speed,
           avg(speed) FILTER (WHERE n <= ?) AS speed_recent,
           avg(speed) FILTER (WHERE n > ? AND n <= ?) AS speed_before,
           sum(typed) AS typed, sum(errors) AS errors,
           sum(typed) FILTER (WHERE n <= ?) AS typed_recent,
           sum(errors) FILTER (WHERE n <= ?) AS errors_recent,
           sum(typed) FILTER (WHERE n > ? AND n <= ?) AS typed_before,
           sum(errors) FILTER (WHERE n > ? AND n <= ?) AS errors_before
    FROM period GROUP BY learner_uid)
SELECT l.uid, l.name, l.course_state,
       (extract(epoch FROM (SELECT max(finished_at) FROM kalvo.class_results r
                            WHERE r.learner_uid = l.uid)) * 1000)::bigint,
       coalesce(t.lessons, 0), coalesce(t.ms, 0), t.speed, t.speed_recent, t.speed_before,
       t.typed, t.errors, t.typed_recent, t.errors_recent, t.typed_before, t.errors_before
FROM kalvo.class_learners l
     LEFT JOIN totals t ON t.learner_uid = l.uid
WHERE l.class_name = ?
ORDER BY l.name, l.uid
)";

// Each learner's worst keys among those pressed often enough, worst first.
constexpr const char* weakestKeysSql = R"(
SELECT learner_uid, byte, presses, misses FROM (
    SELECT learner_uid, byte, presses, misses,
           row_number() OVER (PARTITION BY learner_uid
                              ORDER BY misses::float8 / presses DESC, presses DESC, byte) AS rank
    FROM (SELECT learner_uid, byte, sum(hits) + sum(misses) AS presses, sum(misses) AS misses
          FROM %1
          WHERE class_name = ? AND %2 >= ?::date AND byte >= 32
          GROUP BY learner_uid, byte) summed
    WHERE presses >= ? AND misses > 0) ranked
WHERE rank <= ?
ORDER BY learner_uid, rank
)";
} // namespace

// Checked before any statement runs, so a target of 29 or 1001 characters per minute never reaches
// the server.
void ClassStore::setClassTargets(const QString& className, const ClassTargets& targets) {
    if (targets.cpm < classLeastTargetCpm || targets.cpm > classMostTargetCpm)
        throw ClassServerError(QStringLiteral("Cel szybkości musi wynosić od %1 do %2 znaków na "
                                              "minutę, a nie %3.")
                                   .arg(classLeastTargetCpm)
                                   .arg(classMostTargetCpm)
                                   .arg(targets.cpm),
                               QString());
    // isfinite comes first because NaN fails both comparisons and would otherwise pass; infinities
    // are refused along with it.
    if (!std::isfinite(targets.accuracy) || targets.accuracy < 0 || targets.accuracy > 100)
        throw ClassServerError(
            QStringLiteral("Cel dokładności musi wynosić od 0 do 100%, a nie %1.")
                .arg(targets.accuracy),
            QString());
    const QString doing = QStringLiteral("nie można zapisać celów klasy %1").arg(className);
    // The first targets for a class insert its row, and later ones overwrite both targets
    // together.
    QSqlQuery query = preparedClassQuery(
        database(),
        "INSERT INTO kalvo.classes (name, target_cpm, target_accuracy) VALUES (?, ?, ?)"
        " ON CONFLICT (name) DO UPDATE SET target_cpm = excluded.target_cpm,"
        " target_accuracy = excluded.target_accuracy",
        doing);
    query.addBindValue(className);
    query.addBindValue(targets.cpm);
    query.addBindValue(targets.accuracy);
    runClassQuery(query, doing);
}

std::vector<LearnerOverview> ClassStore::classOverview(const QString& className, ClassPeriod period,
                                                       const QDateTime& now) {
    const QString doing = QStringLiteral("nie można odczytać przeglądu klasy %1").arg(className);
    // The period's start is bound as a timestamptz, and results before it are left out of every
    // figure except the last activity.
    const QString since = periodStartText(period, now);
    std::vector<LearnerOverview> rows;
    std::map<QString, std::size_t> rowOf;
    {
        QSqlQuery query = preparedClassQuery(database(), overviewSql, doing);
        query.addBindValue(className);
        query.addBindValue(since);
        // The trend's bounds, in the order the statement names them.
        for (const int bound : {trendWindow, trendWindow, 2 * trendWindow, trendWindow, trendWindow,
                                trendWindow, 2 * trendWindow, trendWindow, 2 * trendWindow})
            query.addBindValue(bound);
        // The last placeholder is the class again, selecting the class's learners in the outer
        // query.
        query.addBindValue(className);
        runClassQuery(query, doing);
        while (query.next()) {
            LearnerOverview row;
            row.learnerUid = query.value(0).toString();
            row.name = query.value(1).toString();
            if (!query.value(2).isNull())
                row.courseStage = query.value(2).toString();
            // Column 3 is the learner's newest result over all time, in milliseconds since the
            // epoch, and NULL when there is none.
            row.lastActivity = classTimeOf(query.value(3));
            // The LEFT JOIN keeps a learner with nothing in the period. Lessons and practice time
            // come as 0, and speed and accuracy come as 0 with no trend values.
            row.lessons = query.value(4).toLongLong();
            row.practisedMs = query.value(5).toLongLong();
            row.speed = {query.value(6).toDouble(), optionalDouble(query.value(7)),
                         optionalDouble(query.value(8))};
            row.accuracy = {accuracyOf(query.value(9), query.value(10)).value_or(0),
                            accuracyOf(query.value(11), query.value(12)),
                            accuracyOf(query.value(13), query.value(14))};
            // rowOf maps each uid to its index in rows, so the key rows can be attached without
            // searching rows.
            rowOf[row.learnerUid] = rows.size();
            rows.push_back(std::move(row));
        }
    }
    const KeySums sums = keySumsOf(period, now);
    QSqlQuery keys = preparedClassQuery(
        database(), QString::fromUtf8(weakestKeysSql).arg(sums.view, sums.column), doing);
    keys.addBindValue(className);
    keys.addBindValue(sums.since);
    // A key counts only with at least classWeakKeyMinPresses presses and at least one miss, and
    // bytes below 32 are left out. Each learner gets at most classWeakKeyCount keys, highest miss
    // share first; ties go to the more pressed key, then the lower byte.
    keys.addBindValue(int(classWeakKeyMinPresses));
    keys.addBindValue(int(classWeakKeyCount));
    runClassQuery(keys, doing);
    while (keys.next()) {
        const auto it = rowOf.find(keys.value(0).toString());
        // A key row for a learner the overview did not return is dropped.
        if (it == rowOf.end())
            continue;
        rows[it->second].weakestKeys.push_back({std::uint8_t(keys.value(1).toInt()),
                                                std::uint32_t(keys.value(2).toLongLong()),
                                                std::uint32_t(keys.value(3).toLongLong())});
    }
    return rows;
}

std::vector<ResultRow> ClassStore::learnerResults(const QString& learnerUid) {
    const QString doing = QStringLiteral("nie można odczytać wyników ucznia");
    // row_number over finished_at then uid numbers the oldest result 1 and keeps results with the
    // same time in a fixed order. The time goes out as UTC text with milliseconds and a trailing
    // Z.
    QSqlQuery query = preparedClassQuery(
        database(),
        "SELECT row_number() OVER (ORDER BY finished_at, uid),"
        " to_char(finished_at AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"'),"
        " kind, dictionary, typed, errors, elapsed_ms, speed, wpm, effective, grade"
        " FROM kalvo.class_results WHERE learner_uid = ? ORDER BY finished_at, uid",
        doing);
    query.addBindValue(learnerUid);
    runClassQuery(query, doing);
    std::vector<ResultRow> rows;
    while (query.next())
        rows.push_back(resultRowOf(query));
    return rows;
}

KeySummaries ClassStore::classKeySummaries(const QString& className, ClassPeriod period,
                                           const QDateTime& now) {
    // The filtered column is class_name here and learner_uid in learnerKeySummaries.
    return keySummariesOf(database(), QStringLiteral("class_name"), className, period, now,
                          QStringLiteral("nie można odczytać klawiszy klasy %1").arg(className));
}

KeySummaries ClassStore::learnerKeySummaries(const QString& learnerUid, ClassPeriod period,
                                             const QDateTime& now) {
    return keySummariesOf(database(), QStringLiteral("learner_uid"), learnerUid, period, now,
                          QStringLiteral("nie można odczytać klawiszy ucznia"));
}
