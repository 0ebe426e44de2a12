#include "progress/ResultsReader.h"

#include "platform/QtPath.h"
#include "progress/CurrentLearnerSql.h"
#include "progress/ProgressSql.h"
#include "progress/ResultsOrder.h"

#include <QSqlQuery>
#include <algorithm>
#include <atomic>

using namespace ProgressSql;

namespace {
QString readerConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("kalvo-results-%1").arg(counter++);
}

constexpr double unixEpochJulianDay = 2440587.5;
constexpr double dayMs = 86'400'000.0;

double msOfJulianDay(double day) {
    return double(std::llround((day - unixEpochJulianDay) * dayMs));
}

// The current learner's results of the kind, or of every kind.
QString resultsFilter(const QString& kind) {
    return QStringLiteral(" WHERE learner_id IS ") + QLatin1String(currentLearnerId) +
           (kind.isEmpty() ? QString() : QStringLiteral(" AND kind = :kind"));
}

std::optional<double> julianDayOfStored(const QVariant& text) {
    const QDateTime t = QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
    if (!t.isValid())
        return std::nullopt;
    return double(t.toMSecsSinceEpoch()) / dayMs + unixEpochJulianDay;
}
void prepareWithKind(QSqlQuery& query, const QString& sql, const QString& kind,
                     const QString& fileName) {
    prepare(query, sql.toUtf8().constData(), fileName);
    if (!kind.isEmpty())
        query.bindValue(QStringLiteral(":kind"), kind);
}

// IN lists stay short, whatever the caller hands over.
constexpr std::size_t rowsPerStatement = 500;
} // namespace

ResultsReader::ResultsReader(const std::filesystem::path& file)
    : connection_(readerConnectionName()), fileName_(toQtPath(file)) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(fileName_);
    // A write in progress holds the lock for a few milliseconds at most.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        const QSqlError error = db.lastError();
        db = {};
        QSqlDatabase::removeDatabase(connection_);
        fail(error, fileName_);
    }
    // Each part is read once: a small cache serves as well as SQLite's 2 MB, which a long history
    // would fill. Refused, it leaves the default.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA cache_size = -256"));
}

ResultsReader::~ResultsReader() {
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
}

QStringList ResultsReader::kinds() const {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    return distinctTexts(db, ResultColumn::Kind, fileName_);
}

std::vector<std::int64_t> ResultsReader::ids(const ResultSelection& selection) const {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    const QString sql = orderedIdsSql(db, selection, fileName_);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    prepareWithKind(query, sql, selection.kind, fileName_);
    execPrepared(query, fileName_);
    std::vector<std::int64_t> ids;
    while (query.next())
        ids.push_back(query.value(0).toLongLong());
    return ids;
}

std::vector<ResultRow> ResultsReader::rows(std::span<const std::int64_t> ids) const {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    std::vector<ResultRow> rows;
    rows.reserve(ids.size());
    for (std::size_t start = 0; start < ids.size(); start += rowsPerStatement) {
        const auto part = ids.subspan(start, std::min(rowsPerStatement, ids.size() - start));
        // The ids are numbers of our own: written into the statement, they need no binding.
        QString list;
        for (const std::int64_t id : part) {
            if (!list.isEmpty())
                list += u',';
            list += QString::number(id);
        }
        exec(query,
             ("SELECT id, finished_at, kind, dictionary, typed, errors, elapsed_ms, speed, wpm,"
              " effective, grade FROM exercises WHERE id IN (" +
              list + QStringLiteral(")"))
                 .toStdString(),
             fileName_);
        std::vector<ResultRow> found;
        found.reserve(part.size());
        while (query.next())
            found.push_back(resultRowOf(query));
        std::sort(found.begin(), found.end(),
                  [](const ResultRow& a, const ResultRow& b) { return a.id < b.id; });
        for (const std::int64_t id : part) {
            const auto at = std::lower_bound(
                found.begin(), found.end(), id,
                [](const ResultRow& r, std::int64_t wanted) { return r.id < wanted; });
            if (at != found.end() && at->id == id)
                rows.push_back(*at);
        }
    }
    return rows;
}

std::optional<std::pair<double, double>> ResultsReader::timeRange(const QString& kind) const {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    const auto first = [&](const QString& sql) {
        prepareWithKind(query, sql, kind, fileName_);
        execPrepared(query, fileName_);
        return query.next() ? query.value(0) : QVariant();
    };
    // Stored times sort as text in time order, and the index finds each end at once; a lone
    // MIN or MAX is what SQLite looks up in it.
    const auto from = julianDayOfStored(
        first(QStringLiteral("SELECT MIN(finished_at) FROM exercises") + resultsFilter(kind)));
    const auto to = julianDayOfStored(
        first(QStringLiteral("SELECT MAX(finished_at) FROM exercises") + resultsFilter(kind)));
    if (from && to)
        return std::pair(*from, *to);
    // A time damaged into text that sorts outside the others: every time read as SQLite can.
    prepareWithKind(query,
                    QStringLiteral("SELECT MIN(j), MAX(j) FROM (SELECT julianday(finished_at) AS j"
                                   " FROM exercises%1 LIMIT -1) WHERE j IS NOT NULL")
                        .arg(resultsFilter(kind)),
                    kind, fileName_);
    execPrepared(query, fileName_);
    if (!query.next() || query.value(0).isNull())
        return std::nullopt;
    return std::pair(query.value(0).toDouble(), query.value(1).toDouble());
}

SpeedChartData ResultsReader::speedChart(const QString& kind, int maximumPoints, int spans) const {
    SpeedChartData chart;
    const auto range = timeRange(kind);
    if (!range)
        return chart;
    const auto [from, to] = *range;
    chart.firstMs = msOfJulianDay(from);
    chart.lastMs = msOfJulianDay(to);

    // One pass in the table's own order, summed here: SQLite would sort every row to group them.
    // Times are whole milliseconds after the first result: julianday() alone keeps them to 40 µs,
    // and the squares of such errors would bend a short history's trend.
    spans = std::max(spans, 1);
    const double scale =
        chart.lastMs > chart.firstMs ? spans / (chart.lastMs - chart.firstMs) : 0.0;
    struct Span {
        TrendSums sums;
        double speed = 0;
    };
    std::vector<Span> sums(std::size_t(spans), Span{});
    struct Result {
        double x;
        double speed;
        double effective;
    };
    std::vector<Result> every;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    prepareWithKind(query,
                    QStringLiteral("SELECT round((julianday(finished_at) - :from) * 86400000.0),"
                                   " speed, effective FROM exercises%1")
                        .arg(resultsFilter(kind)),
                    kind, fileName_);
    query.bindValue(QStringLiteral(":from"), from);
    execPrepared(query, fileName_);
    while (query.next()) {
        // A damaged time is left out, as it would fall outside the axis.
        const QVariant time = query.value(0);
        if (time.isNull())
            continue;
        const Result r{time.toDouble(), query.value(1).toDouble(), query.value(2).toDouble()};
        Span& span = sums[std::size_t(std::clamp(int(r.x * scale), 0, spans - 1))];
        span.sums.n += 1;
        span.sums.x += r.x;
        span.sums.xx += r.x * r.x;
        span.sums.y += r.effective;
        span.sums.xy += r.x * r.effective;
        span.speed += r.speed;
        if (++chart.results <= maximumPoints)
            every.push_back(r);
    }

    if (chart.results <= maximumPoints) {
        // A scan of the table comes in the order of the ids: results of the same time keep it.
        std::stable_sort(every.begin(), every.end(),
                         [](const Result& a, const Result& b) { return a.x < b.x; });
        std::vector<std::pair<double, double>> effective;
        for (const Result& r : every) {
            const double ms = chart.firstMs + r.x;
            chart.points.push_back({ms, r.speed, r.effective});
            effective.emplace_back(ms, r.effective);
        }
        chart.trend = leastSquaresTrend(effective);
        return chart;
    }

    chart.everyResult = false;
    TrendSums all;
    for (const Span& span : sums) {
        const TrendSums& s = span.sums;
        if (s.n == 0)
            continue;
        chart.points.push_back(
            {chart.firstMs + std::round(s.x / s.n), span.speed / s.n, s.y / s.n});
        all.n += s.n;
        all.x += s.x;
        all.xx += s.xx;
        all.y += s.y;
        all.xy += s.xy;
    }
    // From milliseconds after the first result to milliseconds since 1970.
    if (const auto trend = leastSquaresTrend(all))
        chart.trend = Trend{trend->slope, trend->intercept - trend->slope * chart.firstMs};
    return chart;
}
