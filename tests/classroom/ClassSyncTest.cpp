/*
 * ClassSync is exercised here against the test server: given a login and a SyncSource, it takes
 * batches of unsent results from the source, sends them to the server, marks what the server took
 * and reports each outcome through a callback. Outbox keeps the source's side in memory, with a
 * hook on each fetch and an optional lost first acknowledgement. Reports keeps the reports and
 * lets the test thread wait for one. Both lock a mutex, since the sync calls into them while the
 * test reads them. serverControl stops and starts the server so that a sync can meet an outage
 * partway through.
 */
#include "ClassServerFixture.h"

#include "classroom/ClassSync.h"

#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>

// The waiting count picks the form of the words: 1 takes the singular, 3 and 22 the form with
// czekają, and 5, 12 and 114 the form with wyników. 0 waiting adds no count at all, and a Failing
// report's own message does not appear in the text.
TEST(SyncStatusTextTest, SaysWhatHappenedAndHowManyWait) {
    struct Case {
        SyncReport report;
        const char* text;
    };
    const Case cases[] = {
        {{SyncState::Sent, 0, {}}, "Serwer klasy: wysłano"},
        {{SyncState::Unreachable, 0, {}}, "Serwer klasy: niedostępny"},
        {{SyncState::Unreachable, 1, {}}, "Serwer klasy: niedostępny, 1 wynik czeka"},
        {{SyncState::Unreachable, 3, {}}, "Serwer klasy: niedostępny, 3 wyniki czekają"},
        {{SyncState::Unreachable, 5, {}}, "Serwer klasy: niedostępny, 5 wyników czeka"},
        {{SyncState::Unreachable, 12, {}}, "Serwer klasy: niedostępny, 12 wyników czeka"},
        {{SyncState::Unreachable, 22, {}}, "Serwer klasy: niedostępny, 22 wyniki czekają"},
        {{SyncState::Unreachable, 114, {}}, "Serwer klasy: niedostępny, 114 wyników czeka"},
        {{SyncState::Failing, 2, QStringLiteral("odmowa")}, "Serwer klasy: błąd, 2 wyniki czekają"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(syncStatusText(c.report), QString::fromUtf8(c.text));
}

namespace {
// The local store's side, in memory: results and which of them were sent.
class Outbox {
public:
    void add(ClassResult r) {
        std::lock_guard lock(mutex_);
        results_.push_back(std::move(r));
    }
    SyncSource source() {
        // Each fetch is counted, and the 1-based count goes to onFetch_ while the lock is still
        // held, so the hook must not call back into the Outbox. The batch is the first `limit`
        // unsent results, in the order they were added.
        return {[this](std::size_t limit) {
                    std::lock_guard lock(mutex_);
                    ++fetches_;
                    if (onFetch_)
                        onFetch_(fetches_);
                    std::vector<ClassResult> batch;
                    for (const ClassResult& r : results_)
                        if (!sent_.count(r.record.uid) && batch.size() < limit)
                            batch.push_back(r);
                    return batch;
                },
                [this](const std::vector<QString>& uids) {
                    std::lock_guard lock(mutex_);
                    // When the first mark is lost, those uids stay unsent and come back in the
                    // next fetch. Marking is a set insert, so the same uids marked twice change
                    // nothing.
                    ++marks_;
                    // The first acknowledgement is lost, as when the program dies between the
                    // server's commit and its own.
                    if (loseFirstMark_ && marks_ == 1)
                        return;
                    sent_.insert(uids.begin(), uids.end());
                },
                [this] {
                    std::lock_guard lock(mutex_);
                    // The waiting count is results less sent, which holds as long as only uids of
                    // added results get marked.
                    return results_.size() - sent_.size();
                }};
    }
    std::size_t unsent() {
        std::lock_guard lock(mutex_);
        return results_.size() - sent_.size();
    }

    // Both hooks are set before a sync starts and are only read after that, under the lock.
    std::function<void(int)> onFetch_;
    bool loseFirstMark_ = false;

private:
    std::mutex mutex_;
    std::vector<ClassResult> results_;
    std::set<QString> sent_;
    int fetches_ = 0;
    int marks_ = 0;
};

// The reports in order, and a wait for one that matches.
class Reports {
public:
    std::function<void(const SyncReport&)> callback() {
        return [this](const SyncReport& r) {
            std::lock_guard lock(mutex_);
            seen_.push_back(r);
            // Every report wakes all waiters. waitFor looks only at the latest report, so an
            // earlier match that another report has already followed does not count.
            changed_.notify_all();
        };
    }
    // Returns false if no matching report is the latest one within ms, 20 s by default.
    bool waitFor(const std::function<bool(const SyncReport&)>& wanted, int ms = 20000) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::milliseconds(ms),
                                 [&] { return !seen_.empty() && wanted(seen_.back()); });
    }
    std::vector<SyncReport> seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<SyncReport> seen_;
};

void serverControl(const char* action) {
    // KALVO_PGCTL must name a program that takes the action as its one argument and exits with 0.
    // Anything else fails the test at once.
    const QString pgctl = qEnvironmentVariable("KALVO_PGCTL");
    ASSERT_FALSE(pgctl.isEmpty()) << "run under scripts/with-postgres.sh";
    ASSERT_EQ(QProcess::execute(pgctl, {QString::fromLatin1(action)}), 0) << action;
}

bool isSent(const SyncReport& r) {
    // Sent alone is not enough: nothing may still be waiting.
    return r.state == SyncState::Sent && r.waiting == 0;
}
} // namespace

TEST_F(ClassServerTest, ResultsArriveOnceWhenTheServerGoesAwayInTheMiddleOfASync) {
    const QString role = makeRole("kasia", ClassRole::Learner);
    Outbox outbox;
    for (int i = 0; i < 25; ++i)
        outbox.add({classRecord(QStringLiteral("k%1").arg(i),
                                QDateTime(QDate(2026, 12, 1), QTime(10, 0)).addSecs(i)),
                    "u-kasia", "Kasia", ""});
    // With batches of 10 over 25 results, fetch 1 takes k0 to k9, the server stores them, and the
    // lost mark leaves them unsent. Fetch 2 stops the server before its batch is returned.
    outbox.loseFirstMark_ = true;
    // The second batch finds the server gone.
    std::atomic<bool> stopped = false;
    outbox.onFetch_ = [&](int fetch) {
        if (fetch == 2) {
            serverControl("stop");
            // stopped is atomic because the fetch hook runs on the sync's side while the guard
            // reads it on the test thread.
            stopped = true;
        }
    };
    // The tests after this one need the server, whatever happens here.
    const auto restart = qScopeGuard([&] {
        if (stopped)
            serverControl("start");
    });
    Reports reports;
    ClassSync sync(settingsAs(role, "4b"), outbox.source(), reports.callback(),
                   {.firstRetryMs = 50, .longestRetryMs = 400, .batchSize = 10});
    ASSERT_TRUE(reports.waitFor([](const SyncReport& r) {
        return r.state == SyncState::Unreachable;
    })) << "no report of the server gone";
    // The lost acknowledgement leaves all 25 waiting.
    EXPECT_EQ(syncStatusText(reports.seen().back()), "Serwer klasy: niedostępny, 25 wyników czeka");
    serverControl("start");
    stopped = false;
    // The superuser's store is opened again after the restart, because the one from SetUp was
    // connected to the server that was stopped.
    admin_ = std::make_unique<ClassStore>(settingsAs(QString(), QString()));
    ASSERT_TRUE(reports.waitFor(isSent)) << "not sent after the server came back";
    EXPECT_EQ(outbox.unsent(), 0u);
    // After the restart, k0 to k9 are sent a second time, yet the server holds one row per uid, 25
    // in all. Each record has 3 keys, so 25 × 3 = 75 key rows. Two of those keys carry a wrong
    // key, so 25 × 2 = 50.
    EXPECT_EQ(adminCount("SELECT count(*) FROM kalvo.results"), 25);
    EXPECT_EQ(adminCount("SELECT count(DISTINCT uid) FROM kalvo.results"), 25);
    EXPECT_EQ(adminCount("SELECT count(*) FROM kalvo.key_stats"), 75);
    EXPECT_EQ(adminCount("SELECT count(*) FROM kalvo.wrong_keys"), 50);
}

TEST_F(ClassServerTest, AWokenSyncSendsANewResultAtOnce) {
    const QString role = makeRole("tomek", ClassRole::Learner);
    Outbox outbox;
    Reports reports;
    ClassSync sync(settingsAs(role, "4b"), outbox.source(), reports.callback());
    // With an empty outbox, the first pass already reports Sent with nothing waiting.
    ASSERT_TRUE(reports.waitFor(isSent));
    outbox.add({classRecord("t1", QDateTime::currentDateTime()), "u-tomek", "Tomek", ""});
    sync.wake();
    // A sync that sent everything waits for nothing but a wake.
    for (int i = 0; i < 1000 && outbox.unsent() > 0; ++i)
        QThread::msleep(10);
    EXPECT_EQ(adminCount("SELECT count(*) FROM kalvo.results"), 1);
    EXPECT_EQ(outbox.unsent(), 0u);
}

TEST_F(ClassServerTest, TwoLearnersClientsSyncAtOnce) {
    Outbox outboxes[2];
    Reports reports[2];
    const QString names[2] = {"Ola", "Piotr"};
    for (int who = 0; who < 2; ++who)
        for (int i = 0; i < 120; ++i)
            outboxes[who].add({classRecord(QStringLiteral("%1-%2").arg(names[who]).arg(i),
                                           QDateTime::currentDateTime().addSecs(-i)),
                               "u-" + names[who], names[who], ""});
    const QString roles[2] = {makeRole("ola", ClassRole::Learner),
                              makeRole("piotr", ClassRole::Learner)};
    {
        // Batches of 7 make each client run many rounds, 17 of 7 and one of 1 for 120 results,
        // while the other client sends at the same time. The block ends both syncs before the
        // server is read.
        ClassSync a(settingsAs(roles[0], "4b"), outboxes[0].source(), reports[0].callback(),
                    {.batchSize = 7});
        ClassSync b(settingsAs(roles[1], "4b"), outboxes[1].source(), reports[1].callback(),
                    {.batchSize = 7});
        EXPECT_TRUE(reports[0].waitFor(isSent));
        EXPECT_TRUE(reports[1].waitFor(isSent));
    }
    // Counts per learner name, joined in name order: each learner must have exactly 120 results,
    // none lost and none doubled.
    EXPECT_EQ(adminValue("SELECT string_agg(name || ':' || n, ' ' ORDER BY name) FROM (SELECT"
                         " l.name, count(*) AS n FROM kalvo.results r JOIN kalvo.learners l ON"
                         " l.uid = r.learner_uid GROUP BY l.name) t")
                  .toString(),
              "Ola:120 Piotr:120");
}

TEST_F(ClassServerTest, WithoutAServerTheResultsWaitAndAreCounted) {
    ClassSettings away = settingsAs(QString(), "4b");
    // One above the server's port, where the test expects nothing to listen, so every connection
    // attempt fails.
    away.port = QString::number(qEnvironmentVariableIntValue("PGPORT") + 1);
    Outbox outbox;
    outbox.add({classRecord("x1", QDateTime::currentDateTime()), "u-x", "X", ""});
    Reports reports;
    {
        // Short retries bring the Unreachable report quickly, and that report must count the one
        // result as waiting.
        ClassSync sync(away, outbox.source(), reports.callback(),
                       {.firstRetryMs = 50, .longestRetryMs = 100});
        ASSERT_TRUE(reports.waitFor([](const SyncReport& r) {
            return r.state == SyncState::Unreachable && r.waiting == 1;
        }));
    }
    // After the sync is gone, the result is still unsent: nothing was marked while the server
    // could not be reached.
    EXPECT_EQ(outbox.unsent(), 1u);
}
