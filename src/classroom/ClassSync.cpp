/*
 * Runs the class sync's worker. run() on its own thread alternates attempts with waits. attempt()
 * opens a fresh ClassStore and drains the source in batches, marking each batch sent after the
 * server takes it. tell() passes each changed report to the callback. wake() and stop() set flags
 * under mutex_ and notify the condition variable, and run() checks those flags before each wait,
 * so a wake made during an attempt is not lost.
 */
#include "classroom/ClassSync.h"

#include "classroom/ClassSql.h"
#include "classroom/ClassStore.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// The sync thread's nice value: below the window's, which types.
constexpr int backgroundNice = 10;

// "1 wynik czeka", "3 wyniki czekają", "12 wyników czeka".
QString waitingResultsText(std::size_t n) {
    // tens holds the last two digits and ones the last digit. For 22, ones is 2 and tens is 22,
    // giving "22 wyniki czekają". For 12 or 112, tens is 12, giving "wyników".
    const std::size_t tens = n % 100;
    const std::size_t ones = n % 10;
    if (n == 1)
        return QStringLiteral("1 wynik czeka");
    if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14))
        return QStringLiteral("%1 wyniki czekają").arg(n);
    return QStringLiteral("%1 wyników czeka").arg(n);
}

// An AppError carries its own Polish message; any other exception falls back to what(), read as
// UTF-8.
QString syncMessageOf(const std::exception& e) {
    if (const auto* app = dynamic_cast<const AppError*>(&e))
        return app->message();
    return QString::fromUtf8(e.what());
}
} // namespace

QString syncStatusText(const SyncReport& report) {
    QString text;
    switch (report.state) {
    case SyncState::Sent:
        return QStringLiteral("Serwer klasy: wysłano");
    case SyncState::Unreachable:
        text = QStringLiteral("Serwer klasy: niedostępny");
        break;
    case SyncState::Failing:
        text = QStringLiteral("Serwer klasy: błąd");
        break;
    }
    // A Sent report has already returned above without the count, so only a failing state names
    // what still waits.
    if (report.waiting > 0)
        text += QStringLiteral(", ") + waitingResultsText(report.waiting);
    return text;
}

ClassSync::ClassSync(ClassSettings settings, SyncSource source,
                     std::function<void(const SyncReport&)> report, SyncTiming timing)
    : settings_(std::move(settings)), source_(std::move(source)), report_(std::move(report)),
      timing_(timing), thread_([this] { run(); }) {}

ClassSync::~ClassSync() {
    stop();
}

void ClassSync::wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    wake_.notify_one();
}

void ClassSync::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

bool ClassSync::stopping() {
    std::lock_guard lock(mutex_);
    return stopping_;
}

void ClassSync::run() {
    // A backlog sent at full speed must not take a core from the typing.
    setpriority(PRIO_PROCESS, id_t(gettid()), backgroundNice);
    // The first attempt runs before any wait. After a failure the first pause is firstRetryMs;
    // after a success the loop waits only for wake() or stop().
    bool waits = !attempt();
    int delayMs = waits ? timing_.firstRetryMs : 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            const auto wokenOrStopping = [this] { return stopping_ || woken_; };
            if (waits)
                wake_.wait_for(lock, std::chrono::milliseconds(delayMs), wokenOrStopping);
            else
                wake_.wait(lock, wokenOrStopping);
            // Stopping is checked after the wait, so stop() ends the loop whether it came during a
            // pause or during an attempt. woken_ is cleared only here, so a wake() made during an
            // attempt starts the next attempt at once.
            if (stopping_)
                return;
            woken_ = false;
        }
        if (attempt()) {
            waits = false;
            delayMs = 0;
        } else {
            waits = true;
            // With the default timing the pauses go 500, 1000, 2000 and so on up to 16000 ms, then
            // stay at 30000 because the doubling is capped by longestRetryMs.
            delayMs =
                delayMs == 0 ? timing_.firstRetryMs : std::min(delayMs * 2, timing_.longestRetryMs);
        }
    }
}

bool ClassSync::attempt() {
    std::size_t fetched = 0;
    // The reported count is the source's own when it has one. Otherwise it is the size of the last
    // batch fetched but not yet sent, and a count that raises falls back the same way.
    const auto waiting = [&] {
        try {
            return source_.countUnsent ? source_.countUnsent() : fetched;
        } catch (const std::exception&) {
            return fetched;
        }
    };
    try {
        // A connection for this attempt only: a school's server holds one per client sending.
        ClassStore store(settings_);
        std::set<QString> sentNow;
        for (;;) {
            std::vector<ClassResult> batch = source_.fetchUnsent(timing_.batchSize);
            fetched = batch.size();
            if (batch.empty())
                break;
            // A source that did not take a batch as sent gives it again: that waits for the
            // next attempt rather than going round here.
            if (std::all_of(batch.begin(), batch.end(),
                            [&](const ClassResult& r) { return sentNow.count(r.record.uid); })) {
                tell({SyncState::Sent, waiting(), std::nullopt});
                return false;
            }
            store.send(batch);
            std::vector<QString> uids;
            uids.reserve(batch.size());
            for (const ClassResult& r : batch)
                uids.push_back(r.record.uid);
            sentNow.insert(uids.begin(), uids.end());
            // Should this fail, the results go again, which the server ignores.
            source_.markSent(uids);
            fetched = 0;
            // A batch shorter than batchSize means the source had no more. A stop between batches
            // ends the attempt early, and the attempt still counts as a success.
            if (batch.size() < timing_.batchSize || stopping())
                break;
        }
        tell({SyncState::Sent, waiting(), std::nullopt});
        return true;
    } catch (const ClassUnreachable& e) {
        tell({SyncState::Unreachable, waiting(), e.message()});
    } catch (const std::exception& e) {
        tell({SyncState::Failing, waiting(), syncMessageOf(e)});
    }
    return false;
}

void ClassSync::tell(const SyncReport& report) {
    // Only a change of state, count or message reaches the callback. told_ starts empty, so the
    // first report always goes.
    if (told_ == report)
        return;
    told_ = report;
    if (report_)
        report_(report);
}
