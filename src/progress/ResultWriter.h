// Writes finished exercises and the learner's options into the history on a thread of its own,
// with a database connection of its own, so that the window never waits for the disk or for a
// lock that another program holds. A result that cannot be written waits in the journal beside
// the store and is written when the store is free again, or at the next start.
#pragma once

#include "progress/ResultRecord.h"

#include <QString>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct WriterReport {
    bool operator==(const WriterReport&) const = default;

    // Results not in the store yet.
    std::size_t waiting = 0;
    // They wait for another program's lock, not because writing failed.
    bool storeBusy = false;
    // What the learner must know, said once: a failure, a damaged file moved aside.
    std::optional<QString> message;
    // Results went into the store just now (told each time, for whoever sends them on).
    bool stored = false;
};

// The status bar's words for what waits; nothing when everything is in the store.
std::optional<QString> waitingText(const WriterReport& report);

struct WriterTiming {
    // How long one attempt waits for a lock: a second copy of the program holds it for a few
    // milliseconds, and a writer that is told to stop finishes its attempt first.
    int busyTimeoutMs = 200;
    // The pause after a failed attempt, doubled after each one up to the longest.
    int firstRetryMs = 250;
    int longestRetryMs = 8000;
};

class ResultWriter {
public:
    // Results waiting in the journal are written first. report runs on the writer's thread,
    // whenever what waits changes and with each message.
    ResultWriter(std::filesystem::path store, std::function<void(const WriterReport&)> report,
                 WriterTiming timing = {});
    // Stops the writer.
    ~ResultWriter();
    ResultWriter(const ResultWriter&) = delete;
    ResultWriter& operator=(const ResultWriter&) = delete;

    const std::filesystem::path& store() const { return store_; }
    // Both return at once.
    void add(ResultRecord record);
    // Values for the named options; a later value of one name replaces an earlier one.
    void setOptions(const std::map<QString, QString>& values);
    // Gives what has not been tried yet one attempt and ends the thread; the results that still
    // cannot be written stay in the journal. Waits for that attempt at most.
    void stop();

private:
    void run();
    // One attempt at everything that waits; whether all of it is in the store now.
    bool attempt();
    void tell(WriterReport report);

    const std::filesystem::path store_;
    const std::function<void(const WriterReport&)> report_;
    const WriterTiming timing_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<ResultRecord> added_;
    std::map<QString, QString> optionsAdded_;
    bool stopping_ = false;

    // The writer thread's own: taken from the above, not yet in the store or the journal.
    std::vector<ResultRecord> unwritten_;
    std::map<QString, QString> options_;
    WriterReport told_;
    std::optional<QString> lastProblem_;

    std::thread thread_;
};
