// The writer of the history: a result that meets a locked or unwritable store waits in the journal
// and reaches the store once it can, exactly once, also through a stop and a new start, and two
// copies of the program sharing the store lose nothing.
#include "progress/ResultWriter.h"
#include "SampleResults.h"
#include "StoreLock.h"
#include "TempFiles.h"
#include "progress/ProgressFile.h"
#include "progress/ProgressStore.h"
#include "progress/ResultJournal.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
// Quick retries, so that a test waits for the store, not for the pauses between attempts.
constexpr WriterTiming quick{100, 20, 80};

// What the writer has said so far, from its own thread.
class Reports {
public:
    std::function<void(const WriterReport&)> sink() {
        return [this](const WriterReport& r) {
            std::lock_guard lock(mutex_);
            all_.push_back(r);
            changed_.notify_all();
        };
    }
    // Waits up to ten seconds for a report that satisfies ok.
    bool waitFor(const std::function<bool(const WriterReport&)>& ok) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s,
                                 [&] { return std::any_of(all_.begin(), all_.end(), ok); });
    }
    bool waitForLast(const std::function<bool(const WriterReport&)>& ok) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s, [&] { return !all_.empty() && ok(all_.back()); });
    }
    std::vector<WriterReport> all() const {
        std::lock_guard lock(mutex_);
        return all_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<WriterReport> all_;
};

// Polls for up to ten seconds.
bool eventually(const std::function<bool()>& ok) {
    for (int i = 0; i < 1000; ++i) {
        if (ok())
            return true;
        std::this_thread::sleep_for(10ms);
    }
    return ok();
}

bool waitingBusy(const WriterReport& r, std::size_t n) {
    return r.waiting == n && r.storeBusy;
}
bool nothingWaits(const WriterReport& r) {
    return r.waiting == 0;
}

// The uid of every result in the store, in the order written.
std::vector<QString> uidsIn(const fs::path& store) {
    std::vector<QString> uids;
    const QString name = QStringLiteral("uids");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QString::fromStdString(store.string()));
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT uid FROM exercises ORDER BY id")));
        while (q.next())
            uids.push_back(q.value(0).toString());
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return uids;
}

std::vector<QString> uidsOf(const std::vector<ResultRecord>& records) {
    std::vector<QString> uids;
    for (const ResultRecord& r : records)
        uids.push_back(r.uid);
    return uids;
}

class ResultWriterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(turnRecordingOn(store)); }

    TempFiles dir;
    const fs::path store = dir.path("progress.sqlite");
    const fs::path journal = journalOf(store);
    Reports reports;
};
} // namespace

TEST_F(ResultWriterTest, AResultMeetingALockedStoreWaitsInTheJournalAndIsWrittenOnce) {
    const ResultRecord result = sampleResult();
    StoreLock other(store, 60s);
    ASSERT_TRUE(other.held());
    ResultWriter writer(store, reports.sink(), quick);
    writer.add(result);

    ASSERT_TRUE(reports.waitFor([](const WriterReport& r) { return waitingBusy(r, 1); }));
    EXPECT_EQ(LockedJournal(journal, LockedJournal::Open::Existing).read(), std::vector{result});
    // Retrying while the lock lasts says nothing new.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(reports.all().size(), 1u);

    other.release();
    ASSERT_TRUE(reports.waitForLast(nothingWaits));
    EXPECT_EQ(uidsIn(store), std::vector{result.uid});
    EXPECT_FALSE(fs::exists(journal));
    const ProgressStore check(store);
    EXPECT_EQ(check.keySummaries()[0xB9].misses, 2u);
    EXPECT_EQ(check.wrongTyped('\xB9').size(), 2u);
    for (const WriterReport& r : reports.all())
        EXPECT_FALSE(r.message) << r.message->toStdString();
}

TEST_F(ResultWriterTest, AResultWaitingAtStopIsWrittenByTheNextStart) {
    const ResultRecord first = sampleResult(), second = sampleResult(QStringLiteral("Cyfry"));
    {
        StoreLock other(store, 60s);
        {
            ResultWriter writer(store, reports.sink(), quick);
            writer.add(first);
            ASSERT_TRUE(reports.waitFor([](const WriterReport& r) { return waitingBusy(r, 1); }));
            // Added just before the quit: one more try, then the journal.
            writer.add(second);
        }
        EXPECT_EQ(uidsOf(LockedJournal(journal, LockedJournal::Open::Existing).read()),
                  (std::vector{first.uid, second.uid}));
    }
    EXPECT_TRUE(uidsIn(store).empty());

    ResultWriter next(store, reports.sink(), quick);
    EXPECT_TRUE(eventually([&] { return !fs::exists(journal); }));
    EXPECT_EQ(uidsIn(store), (std::vector{first.uid, second.uid}));
}

// A crash after the store took the journal's results and before the journal was removed: the
// next start writes them again, and the ids leave them out.
TEST_F(ResultWriterTest, AJournalOfResultsAlreadyInTheStoreAddsNothing) {
    const ResultRecord result = sampleResult();
    ProgressStore(store).record(std::vector{result});
    LockedJournal(journal, LockedJournal::Open::Create).append({result});
    {
        ResultWriter writer(store, reports.sink(), quick);
        writer.add(sampleResult(QStringLiteral("Cyfry")));
    }
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_EQ(uidsIn(store).size(), 2u);
    EXPECT_EQ(uidsIn(store).front(), result.uid);
    EXPECT_EQ(ProgressStore(store).keySummaries()['a'].hits, 2u);
}

TEST_F(ResultWriterTest, ATornJournalLosesNoneOfTheWholeRecords) {
    const ResultRecord first = sampleResult(), second = sampleResult(QStringLiteral("Cyfry"));
    LockedJournal(journal, LockedJournal::Open::Create).append({first, second});
    std::ofstream(journal, std::ios::binary | std::ios::app)
        << journalLine(sampleResult()).substr(0, 50);
    { ResultWriter writer(store, reports.sink(), quick); }
    EXPECT_EQ(uidsIn(store), (std::vector{first.uid, second.uid}));
    EXPECT_FALSE(fs::exists(journal));
}

// A store that cannot take the result (here a folder stands where the file belongs): the result
// waits, the learner is told once rather than at every retry, and it is written once the store
// can take it.
TEST_F(ResultWriterTest, AFailingStoreIsReportedOnceAndTheResultStillArrives) {
    deleteProgress(store);
    fs::create_directory(store);
    const ResultRecord result = sampleResult();
    ResultWriter writer(store, reports.sink(), quick);
    writer.add(result);
    ASSERT_TRUE(reports.waitFor([](const WriterReport& r) { return r.waiting == 1; }));
    std::this_thread::sleep_for(400ms); // several retries
    const std::vector<WriterReport> told = reports.all();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_FALSE(told[0].storeBusy);
    ASSERT_TRUE(told[0].message);
    EXPECT_TRUE(told[0].message->startsWith(QStringLiteral("Wynik czeka na zapis w historii")))
        << told[0].message->toStdString();
    EXPECT_EQ(waitingText(told[0]), QStringLiteral("Wynik czeka na zapis (błąd zapisu)"));

    fs::remove(store);
    ASSERT_TRUE(reports.waitForLast(nothingWaits));
    EXPECT_EQ(uidsIn(store), std::vector{result.uid});
}

TEST_F(ResultWriterTest, OptionsWaitForALockedStoreToo) {
    StoreLock other(store, 60s);
    ResultWriter writer(store, reports.sink(), quick);
    writer.setOptions({{QStringLiteral("dictionary"), QStringLiteral("english")},
                       {QStringLiteral("auto_stop"), QStringLiteral("on")}});
    writer.setOptions({{QStringLiteral("auto_stop"), QStringLiteral("off")}});
    std::this_thread::sleep_for(300ms);
    other.release();
    EXPECT_TRUE(eventually([&] { return ProgressStore(store).options().size() == 2; }));
    EXPECT_EQ(
        ProgressStore(store).options(),
        (std::map<QString, QString>{{QStringLiteral("auto_stop"), QStringLiteral("off")},
                                    {QStringLiteral("dictionary"), QStringLiteral("english")}}));
    // Options are no results: nothing was said to wait.
    EXPECT_TRUE(reports.all().empty());
}

// Two running copies of the program, both finding the store locked, share one journal.
TEST_F(ResultWriterTest, TwoCopiesSharingALockedStoreLoseNothing) {
    constexpr int perCopy = 15;
    std::vector<QString> added;
    {
        StoreLock other(store, 60s);
        Reports secondReports;
        ResultWriter first(store, reports.sink(), quick),
            second(store, secondReports.sink(), quick);
        for (int i = 0; i < perCopy; ++i) {
            for (ResultWriter* copy : {&first, &second}) {
                ResultRecord r = sampleResult(QStringLiteral("wynik %1").arg(added.size()));
                added.push_back(r.uid);
                copy->add(std::move(r));
            }
            std::this_thread::sleep_for(5ms);
        }
        std::this_thread::sleep_for(300ms);
        other.release();
        EXPECT_TRUE(eventually(
            [&] { return !fs::exists(journal) && uidsIn(store).size() == added.size(); }));
    }
    std::vector<QString> stored = uidsIn(store);
    std::sort(stored.begin(), stored.end());
    std::sort(added.begin(), added.end());
    EXPECT_EQ(stored, added);
    EXPECT_FALSE(fs::exists(journal));
}
