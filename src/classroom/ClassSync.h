// Sends the learner's results to the class server on a thread of its own, with a connection of
// its own, so that no keystroke and no window ever waits for the network. While the server is
// away the results wait in the local store, and go when it is back.
#pragma once

#include "classroom/ClassResult.h"
#include "classroom/ClassSettings.h"

#include <QString>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Where the results wait: the local store. Each function runs on the sync's thread and may
// raise; the sync then tries again later.
struct SyncSource {
    // The oldest results not sent yet, at most limit of them.
    std::function<std::vector<ClassResult>(std::size_t limit)> fetchUnsent;
    // The server holds these now.
    std::function<void(const std::vector<QString>& uids)> markSent;
    // How many wait; without it the sync counts what it fetched.
    std::function<std::size_t()> countUnsent;
};

enum class SyncState { Sent, Unreachable, Failing };

struct SyncReport {
    bool operator==(const SyncReport&) const = default;

    SyncState state = SyncState::Sent;
    std::size_t waiting = 0;
    // What failed, when the server answered but refused.
    std::optional<QString> message;
};

// The status bar's words: "Serwer klasy: wysłano", "Serwer klasy: niedostępny, 12 wyników czeka".
QString syncStatusText(const SyncReport& report);

struct SyncTiming {
    // The pause after a failed attempt, doubled after each one up to the longest.
    int firstRetryMs = 500;
    int longestRetryMs = 30000;
    std::size_t batchSize = 2000;
};

class ClassSync {
public:
    // Starts the thread, which sends what waits at once. report runs on that thread whenever
    // the state or the count of waiting results changes.
    ClassSync(ClassSettings settings, SyncSource source,
              std::function<void(const SyncReport&)> report, SyncTiming timing = {});
    // Stops the sync.
    ~ClassSync();
    ClassSync(const ClassSync&) = delete;
    ClassSync& operator=(const ClassSync&) = delete;

    // A result was recorded: send now rather than at the next retry. Returns at once.
    void wake();
    // Ends the thread without a new attempt; what waits goes at the next start. Waits at most
    // for an attempt under way, whose connection gives up after classConnectTimeoutS.
    void stop();

private:
    void run();
    // Sends everything that waits; whether it all went.
    bool attempt();
    bool stopping();
    void tell(const SyncReport& report);

    const ClassSettings settings_;
    const SyncSource source_;
    const std::function<void(const SyncReport&)> report_;
    const SyncTiming timing_;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool woken_ = false;
    bool stopping_ = false;

    // The thread's own.
    std::optional<SyncReport> told_;

    std::thread thread_;
};
