// The journal of results that wait for the store: what is appended reads back whole and in
// order, a torn or damaged line costs only itself, and two copies of the program never lose each
// other's records.
#include "progress/ResultJournal.h"
#include "SampleResults.h"
#include "TempFiles.h"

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

// Three different results.
std::vector<ResultRecord> threeResults() {
    ResultRecord edge = sampleResult(QStringLiteral("plik \"z\"\ncudzysłowem;\tі tabem"));
    edge.typed = INT32_MAX;
    edge.errors = 0;
    edge.effective = INT32_MIN;
    edge.dictionary.clear();
    edge.keys.front().timeMs = std::uint64_t(1) << 40;
    edge.keys.front().wrong = {{0, 1}, {255, UINT32_MAX}};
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
