// The journal of results that wait for the store: what is appended reads back whole and in
// order, a torn or damaged line costs only itself, and two copies of the program never lose each
// other's records.
#include "progress/ResultJournal.h"
#include "SampleResults.h"
#include "TempFiles.h"

#include <QCryptographicHash>
#include <atomic>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace fs = std::filesystem;

namespace {
std::string journalBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<ResultRecord> readJournal(const fs::path& file) {
    return LockedJournal(file, LockedJournal::Open::Existing).read();
}

void appendTo(const fs::path& file, const std::vector<ResultRecord>& records) {
    LockedJournal(file, LockedJournal::Open::Create).append(records);
}

void appendBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::app) << bytes;
}

// A line as the journal writes it around any JSON text.
std::string lineOf(const std::string& json) {
    const QByteArray bytes = QByteArray::fromStdString(json);
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)
               .left(8)
               .toHex()
               .toStdString() +
           ' ' + json;
}

// Three different results.
std::vector<ResultRecord> threeResults() {
    ResultRecord edge = sampleResult(QStringLiteral("plik \"z\"\ncudzysłowem;\tі tabem"));
    edge.typed = INT32_MAX;
    edge.errors = 0;
    edge.effective = INT32_MIN;
    edge.dictionary.clear();
    edge.keys.front().timeMs = std::uint64_t(1) << 40;
    edge.keys.front().wrong = {{0, 1}, {255, UINT32_MAX}};
    edge.learnerUid = QStringLiteral("5f0c6a2e-8d1b-4c3e-9a7f-2b6d1e0c4a9b");
    edge.course = QStringLiteral("pl");
    edge.learnerSettings = {{QStringLiteral("course.pl"), QStringLiteral("{\"stan\": \"ł\"}\n")},
                            {QStringLiteral(""), QStringLiteral("")}};
    ResultRecord noKeys = sampleResult(QStringLiteral("Cyfry"));
    noKeys.keys.clear();
    return {sampleResult(), edge, noKeys};
}
} // namespace

TEST(ResultJournal, RecordsReadBackWholeAndInOrder) {
    TempFiles dir;
    const fs::path file = dir.path("progress.sqlite.pending");
    const std::vector<ResultRecord> results = threeResults();
    appendTo(file, {results[0]});
    appendTo(file, {results[1], results[2]});
    EXPECT_EQ(readJournal(file), results);

    // Nothing is made by reading a journal that is not there, and a removed one is gone.
    EXPECT_TRUE(readJournal(dir.path("none.pending")).empty());
    EXPECT_FALSE(fs::exists(dir.path("none.pending")));
    LockedJournal(file, LockedJournal::Open::Existing).remove();
    EXPECT_FALSE(fs::exists(file));
}

TEST(ResultJournal, ATornOrDamagedLineCostsOnlyItself) {
    const std::vector<ResultRecord> results = threeResults();
    const std::string last = journalLine(results[2]);
    TempFiles dir;
    const fs::path file = dir.path("j");
    appendTo(file, {results[0], results[1]});
    const std::string whole = journalBytes(file);
    // Cut anywhere, the last line is torn as by a crash halfway through its write.
    for (std::size_t cut = 1; cut < last.size() - 1; ++cut) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << whole << last.substr(0, cut);
        ASSERT_EQ(readJournal(file), (std::vector{results[0], results[1]})) << "cut at " << cut;
    }

    const struct {
        const char* name;
        std::function<void(const fs::path&)> damage;
        bool middleLost = false;
    } cases[] = {
        {"a byte changed in the middle line",
         [](const fs::path& f) {
             std::string bytes = journalBytes(f);
             const std::size_t middle = bytes.find('\n') + 40;
             bytes[middle] = char(bytes[middle] ^ 0x01);
             std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
         },
         true},
        // What a power cut can leave of a block the file had grown into.
        {"zeros after the last line",
         [](const fs::path& f) { appendBytes(f, std::string(4096, '\0')); }},
        {"a line of no JSON with a right checksum",
         [](const fs::path& f) { appendBytes(f, "9f86d081884c7d65 test\n"); }},
        {"an empty line and a lone line feed", [](const fs::path& f) { appendBytes(f, "\n\n"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFiles dir;
        const fs::path file = dir.path("j");
        appendTo(file, results);
        c.damage(file);
        std::vector<ResultRecord> expected = results;
        if (c.middleLost)
            expected.erase(expected.begin() + 1);
        EXPECT_EQ(readJournal(file), expected);
    }
}

// A record appended after a torn line starts a line of its own instead of joining the torn one.
TEST(ResultJournal, AppendingAfterATornLineKeepsTheNewRecordWhole) {
    TempFiles dir;
    const fs::path file = dir.path("j");
    const std::vector<ResultRecord> results = threeResults();
    appendTo(file, {results[0]});
    appendBytes(file, journalLine(results[1]).substr(0, 30));
    appendTo(file, {results[2]});
    EXPECT_EQ(readJournal(file), (std::vector{results[0], results[2]}));
}

// The fault this guards against: a copy that waited for the lock while the holder wrote the
// journal into the store and removed it would append to the removed file, and its record would
// be lost.
TEST(ResultJournal, ACopyWaitingForTheLockAppendsToAJournalThatStillExists) {
    TempFiles dir;
    const fs::path file = dir.path("j");
    const std::vector<ResultRecord> results = threeResults();
    appendTo(file, {results[0]});

    std::atomic<bool> secondHasLock{false};
    std::optional<LockedJournal> first(std::in_place, file, LockedJournal::Open::Existing);
    std::thread second([&] {
        LockedJournal journal(file, LockedJournal::Open::Create);
        secondHasLock = true;
        journal.append({results[1]});
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(secondHasLock) << "the lock did not keep the second copy out";
    ASSERT_EQ(first->read(), std::vector{results[0]});
    first->remove();
    first.reset();
    second.join();
    EXPECT_EQ(readJournal(file), std::vector{results[1]});
}

// A line the program wrote before learners has none of their fields; what waits in it still
// reaches the store, as a result of no learner and no course. One that has them of the wrong
// kind was not written by us.
TEST(ResultJournal, LinesWithAndWithoutTheLearnersFieldsRead) {
    const std::string before = R"({"uid":"u-1","finished":"2026-12-01T17:30:05.250Z",)"
                               R"("kind":"Cyfry","dictionary":"","typed":4,"errors":1,)"
                               R"("elapsed":6000,"speed":40,"wpm":8,"effective":30,)"
                               R"("grade":"dobry","keys":[[49,3,1,3,900,[[50,1]]]])";
    ResultRecord old;
    old.uid = QStringLiteral("u-1");
    old.finishedAt = QDateTime(QDate(2026, 12, 1), QTime(17, 30, 5, 250), Qt::UTC);
    old.kind = QStringLiteral("Cyfry");
    old.dictionary = QStringLiteral("");
    old.typed = 4;
    old.errors = 1;
    old.elapsedMs = 6000;
    old.speed = 40;
    old.wpm = 8;
    old.effective = 30;
    old.grade = QStringLiteral("dobry");
    old.keys = {{49, 3, 1, 3, 900, {{50, 1}}}};
    ResultRecord withLearner = old;
    withLearner.learnerUid = QStringLiteral("l-1");
    withLearner.course = QStringLiteral("en");
    withLearner.learnerSettings = {{QStringLiteral("course.en"), QStringLiteral("3")}};

    const struct {
        const char* name;
        std::string extra;
        std::optional<ResultRecord> expected;
    } cases[] = {
        {"none of them", "", old},
        {"all of them", R"(,"learner":"l-1","course":"en","learnerSettings":{"course.en":"3"})",
         withLearner},
        {"empty ones", R"(,"learner":"","course":"","learnerSettings":{})", old},
        {"a learner of a number", R"(,"learner":7)", std::nullopt},
        {"a course of null", R"(,"course":null)", std::nullopt},
        {"settings in an array", R"(,"learnerSettings":["course.en","3"])", std::nullopt},
        {"a setting of a number", R"(,"learnerSettings":{"course.en":3})", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ResultRecord> read = journalRecord(lineOf(before + c.extra + "}"));
        EXPECT_EQ(read, c.expected);
    }
}
