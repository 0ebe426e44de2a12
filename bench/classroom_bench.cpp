// The class server under a school's load: 30 learners with 2,000 results each. Needs a server:
// run it under scripts/with-postgres.sh (bench/report.sh does).
#include "classroom/ClassSchema.h"
#include "classroom/ClassSql.h"
#include "classroom/ClassStore.h"
#include "classroom/ClassSync.h"
#include "windows/ClassStoreSource.h"
#include "windows/ClassWindow.h"

#include <QApplication>
#include <QSqlQuery>
#include <atomic>
#include <benchmark/benchmark.h>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace {
// 30 × 2,000 = 60,000 results on the server, the figure BM_ClassOverview reports as its results
// counter.
constexpr int learnerCount = 30;
constexpr int resultsPerLearner = 2000;
const QString benchClass = QStringLiteral("4b");
// A fixed now, so that each ClassPeriod selects the same results on every run.
const QDateTime benchNow(QDate(2026, 12, 10), QTime(12, 0));

// Named after the process id, so that runs against the same server each get a database of their
// own; School creates it.
QString benchDatabase() {
    return QStringLiteral("kalvo_bench_%1").arg(QCoreApplication::applicationPid());
}

// An empty user is how School connects as its admin.
ClassSettings settingsAs(const QString& user, const QString& className = benchClass) {
    ClassSettings s;
    s.database = benchDatabase();
    s.user = user;
    s.className = className;
    return s;
}

// A lesson's result: 32 keys, a few of them missed.
ResultRecord lessonRecord(const QString& uid, const QDateTime& finishedAt, int n) {
    ResultRecord r;
    r.uid = uid;
    r.finishedAt = finishedAt;
    r.kind = QStringLiteral("Lekcja 9: ąęśżźćńłó");
    r.dictionary = QStringLiteral("polski");
    r.typed = 360;
    // Errors cycle through 5..15, the time through 90..119 s and the speed through 150..349 as n
    // grows.
    r.errors = 5 + n % 11;
    r.elapsedMs = 90000 + 1000 * (n % 30);
    r.speed = 150 + n % 200;
    r.wpm = r.speed / 5;
    r.effective = r.speed - r.errors;
    r.grade = QStringLiteral("dobry");
    for (std::size_t i = 0; i < 32; ++i) {
        // The 32 keys are bytes 0x80, 0x83, … 0xDD, all above ASCII.
        const std::uint8_t byte = std::uint8_t(0x80 + i * 3);
        // Key i is missed twice when (i + n) % 7 == 0; for n = 0 that is keys 0, 7, 14, 21 and 28,
        // and each of them gets a wrong entry of 'x'.
        const std::uint32_t misses = (i + std::size_t(n)) % 7 == 0 ? 2 : 0;
        KeyRecord k{byte, 10, misses, 10, 2000 + std::uint64_t(i) * 10, {}};
        if (misses)
            k.wrong.emplace_back(std::uint8_t('x'), misses);
        r.keys.push_back(std::move(k));
    }
    return r;
}

std::vector<ClassResult> learnerResults(int learner, int count, const QString& prefix,
                                        const QDateTime& newest) {
    std::vector<ClassResult> results;
    results.reserve(std::size_t(count));
    // Every result carries the learner's uid "learner-N". Result uids are prefix-learner-index, so
    // each benchmark's prefix keeps its results apart from the School's "r" ones.
    const QString uid = QStringLiteral("learner-%1").arg(learner);
    for (int i = 0; i < count; ++i)
        // About five a day over the last 400 days.
        results.push_back({lessonRecord(QStringLiteral("%1-%2-%3").arg(prefix).arg(learner).arg(i),
                                        newest.addSecs(-qint64(i) * 6912), i),
                           uid, QStringLiteral("Uczeń %1").arg(learner), QString()});
    return results;
}

// The school, made once per run: a database of its own, the roles, and every result.
struct School {
    QString teacher;
    std::vector<QString> learners;

    School() {
        const QString suffix = QString::number(QCoreApplication::applicationPid());
        {
            // The CREATE DATABASE goes through a store with default settings, and that store is
            // closed before admin connects to the new database.
            ClassStore server{ClassSettings{}};
            QSqlQuery(server.database()).exec(QStringLiteral("CREATE DATABASE ") + benchDatabase());
        }
        ClassStore admin(settingsAs(QString()));
        setUpClassSchema(admin.database());
        // Role names end in the process id because PostgreSQL roles belong to the whole server,
        // not to one database.
        teacher = QStringLiteral("teacher_") + suffix;
        createClassLoginRole(admin.database(), teacher, ClassRole::Teacher);
        for (int l = 0; l < learnerCount; ++l) {
            learners.push_back(QStringLiteral("learner_%1_%2").arg(l).arg(suffix));
            createClassLoginRole(admin.database(), learners.back(), ClassRole::Learner);
            // Each learner sends its results as its own role.
            ClassStore store(settingsAs(learners.back()));
            store.send(learnerResults(l, resultsPerLearner, QStringLiteral("r"), benchNow));
        }
        // Fresh planner statistics, so that the timed queries see the 60,000 rows.
        QSqlQuery(admin.database()).exec(QStringLiteral("VACUUM ANALYZE"));
    }
};

School& school() {
    // Built by the first benchmark that calls school(). Every benchmark calls it before its timing
    // loop, so filling the server is never timed.
    static School s;
    return s;
}

void BM_ClassOverview(benchmark::State& state) {
    ClassStore teacher(settingsAs(school().teacher));
    // The period arrives as an int through the Args registered below.
    const auto period = ClassPeriod(state.range(0));
    std::size_t rows = 0;
    for (auto _ : state)
        rows = teacher.classOverview(benchClass, period, benchNow).size();
    state.counters["learners"] = double(rows);
    state.counters["results"] = double(learnerCount * resultsPerLearner);
}
BENCHMARK(BM_ClassOverview)
    ->Arg(int(ClassPeriod::ThisWeek))
    ->Arg(int(ClassPeriod::ThisMonth))
    ->Arg(int(ClassPeriod::Everything))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ClassKeySummaries(benchmark::State& state) {
    ClassStore teacher(settingsAs(school().teacher));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            teacher.classKeySummaries(benchClass, ClassPeriod::Everything, benchNow));
}
BENCHMARK(BM_ClassKeySummaries)->Unit(benchmark::kMillisecond)->UseRealTime();

// The teacher's "Klasa" window from its construction to its first paint: the targets and the
// week's overview read from the server, the table filled and shown.
void BM_ClassWindowOpens(benchmark::State& state) {
    ClassStore teacher(settingsAs(school().teacher));
    teacher.setClassTargets(benchClass, {200, 95});
    std::optional<ClassWindow> window;
    // Qt's first window and its fonts, paid before the timing.
    window.emplace(keyb{}, benchClass, classStoreSource(teacher));
    window->show();
    QApplication::processEvents();
    // The warm-up window is destroyed before the loop, so that each timed iteration starts from no
    // window.
    window.reset();
    for (auto _ : state) {
        window.emplace(keyb{}, benchClass, classStoreSource(teacher));
        window->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window->isVisible());
        // Destroying the window and flushing its events are kept out of the timing.
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["learners"] = double(learnerCount);
}
BENCHMARK(BM_ClassWindowOpens)->Unit(benchmark::kMillisecond)->UseRealTime();

// A source whose results are all waiting, with a signal when the last is marked sent.
class BenchOutbox {
public:
    // The fetch copies the first `limit` waiting results. The mark-sent callback removes as many
    // from the front as there are uids, without looking at the uids themselves, and wakes the
    // waiters once nothing is left.
    SyncSource source() {
        return {[this](std::size_t limit) {
                    std::lock_guard lock(mutex_);
                    const std::size_t n = std::min(limit, waiting_.size());
                    return std::vector<ClassResult>(waiting_.begin(), waiting_.begin() + long(n));
                },
                [this](const std::vector<QString>& uids) {
                    std::lock_guard lock(mutex_);
                    waiting_.erase(waiting_.begin(), waiting_.begin() + long(uids.size()));
                    if (waiting_.empty())
                        empty_.notify_all();
                },
                {}};
    }
    void add(std::vector<ClassResult> results) {
        std::lock_guard lock(mutex_);
        waiting_.insert(waiting_.end(), results.begin(), results.end());
    }
    void waitUntilEmpty() {
        std::unique_lock lock(mutex_);
        // The predicate returns at once when the outbox is already empty, and it ignores spurious
        // wakeups.
        empty_.wait(lock, [this] { return waiting_.empty(); });
    }

private:
    std::mutex mutex_;
    std::condition_variable empty_;
    std::vector<ClassResult> waiting_;
};

// From wake() after a result is recorded to the server's commit of it.
void BM_SyncLatency(benchmark::State& state) {
    // Learner 0 here and learner 1 below, so that the two sync benchmarks never send under the
    // same uids.
    const QString role = school().learners[0];
    BenchOutbox outbox;
    // The outbox is declared before the sync, so it outlives the sync that holds callbacks into
    // it.
    ClassSync sync(settingsAs(role), outbox.source(), {});
    int n = 0;
    for (auto _ : state) {
        // The iteration number in the prefix makes every result's uid new on the server.
        outbox.add(learnerResults(0, 1, QStringLiteral("latency-%1").arg(++n),
                                  QDateTime::currentDateTime()));
        sync.wake();
        outbox.waitUntilEmpty();
    }
}
BENCHMARK(BM_SyncLatency)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// 2,000 results that waited while the server was away, sent by a new sync.
void BM_SyncSendsBuffered(benchmark::State& state) {
    const QString role = school().learners[1];
    int n = 0;
    for (auto _ : state) {
        BenchOutbox outbox;
        outbox.add(learnerResults(1, int(state.range(0)), QStringLiteral("buffered-%1").arg(++n),
                                  benchNow));
        // No wake() here: the time is a new sync draining the outbox on its own. The sync is
        // destroyed before the outbox its callbacks point into.
        ClassSync sync(settingsAs(role), outbox.source(), {});
        outbox.waitUntilEmpty();
    }
}
BENCHMARK(BM_SyncSendsBuffered)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
} // namespace
