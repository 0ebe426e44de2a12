/*
 * Runs a thread of its own that takes the results and option values that add and setOptions leave
 * under the mutex, moves them into lists only that thread touches, and writes them to the store
 * together with whatever the journal holds. A failed attempt appends the results from memory to
 * the journal and retries after a pause that doubles each time, while a successful one removes the
 * journal. Every attempt ends in tell, which passes a report to the callback only when the count
 * waiting, the busy flag, a message or a store has something new to say.
 */
#include "progress/ResultWriter.h"

#include "progress/ProgressFile.h"
#include "progress/ProgressStore.h"
#include "progress/ResultJournal.h"

#include <QDateTime>
#include <algorithm>
#include <chrono>
#include <set>

namespace fs = std::filesystem;

namespace {
// An AppError gives its own message; any other exception gives what() read as UTF-8.
QString writerMessageOf(const std::exception& e) {
    if (const auto* app = dynamic_cast<const AppError*>(&e))
        return app->message();
    return QString::fromUtf8(e.what());
}

// Counted once per uid, so a result found both in the journal and in memory counts as one waiting
// result.
std::size_t distinctResults(const std::vector<ResultRecord>& records) {
    std::set<QString> uids;
    for (const ResultRecord& r : records)
        uids.insert(r.uid);
    return uids.size();
}
} // namespace

// With three waiting and the store busy this gives "Wyniki czekające na zapis: 3 (baza zajęta)".
std::optional<QString> waitingText(const WriterReport& report) {
    if (report.waiting == 0)
        return std::nullopt;
    const QString why =
        report.storeBusy ? QStringLiteral("baza zajęta") : QStringLiteral("błąd zapisu");
    if (report.waiting == 1)
        return QStringLiteral("Wynik czeka na zapis (%1)").arg(why);
    return QStringLiteral("Wyniki czekające na zapis: %1 (%2)").arg(report.waiting).arg(why);
}

// thread_ is the last member declared, so run starts only after every other member has been built.
ResultWriter::ResultWriter(fs::path store, std::function<void(const WriterReport&)> report,
                           WriterTiming timing)
    : store_(std::move(store)), report_(std::move(report)), timing_(timing),
      thread_([this] { run(); }) {}

// A second stop, after an explicit one, finds the thread no longer joinable and returns.
ResultWriter::~ResultWriter() {
    stop();
}

void ResultWriter::add(ResultRecord record) {
    {
        std::lock_guard lock(mutex_);
        added_.push_back(std::move(record));
    }
    wake_.notify_one();
}

// Values are merged under the lock, so a later value for a name replaces one the thread has not
// taken yet.
void ResultWriter::setOptions(const std::map<QString, QString>& values) {
    {
        std::lock_guard lock(mutex_);
        for (const auto& [name, value] : values)
            optionsAdded_[name] = value;
    }
    wake_.notify_one();
}

void ResultWriter::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

void ResultWriter::run() {
    // What an earlier run left in the journal comes first.
    bool waits = !attempt();
    int delayMs = waits ? timing_.firstRetryMs : 0;
    for (;;) {
        bool stopping = false;
        {
            std::unique_lock lock(mutex_);
            // The predicate keeps a spurious wakeup from passing, and it also catches a notify
            // sent before the wait began.
            const auto workOrStop = [this] {
                return stopping_ || !added_.empty() || !optionsAdded_.empty();
            };
            if (waits)
                wake_.wait_for(lock, std::chrono::milliseconds(delayMs), workOrStop);
            else
                wake_.wait(lock, workOrStop);
            // Work is moved out under the lock and attempt runs without it, so add and setOptions
            // never wait for the disk.
            std::move(added_.begin(), added_.end(), std::back_inserter(unwritten_));
            added_.clear();
            for (const auto& [name, value] : optionsAdded_)
                options_[name] = value;
            optionsAdded_.clear();
            stopping = stopping_;
        }
        // On stop, memory gets one last attempt; a journal alone is left for the next start.
        if (stopping) {
            // Results already in the journal wait for the next start rather than hold up the quit.
            if (!unwritten_.empty() || !options_.empty())
                attempt();
            return;
        }
        if (attempt()) {
            waits = false;
            delayMs = 0;
        } else {
            waits = true;
            // With the default timing the pauses go 250, 500, 1000 and so on up to 8000 ms, and a
            // success sets them back to 0.
            delayMs =
                delayMs == 0 ? timing_.firstRetryMs : std::min(delayMs * 2, timing_.longestRetryMs);
        }
    }
}

bool ResultWriter::attempt() {
    const fs::path journalFile = journalOf(store_);
    WriterReport report;
    std::optional<QString> problem;

    // Held until the end of the attempt: another copy of the program appends only after this one
    // has written what it read and removed the journal.
    std::optional<LockedJournal> journal;
    std::vector<ResultRecord> batch;
    try {
        // With Existing and no journal file nothing is held and read yields nothing.
        journal.emplace(journalFile, LockedJournal::Open::Existing);
        batch = journal->read();
    } catch (const std::exception& e) {
        // It stays for the next start; the results in memory can still go to the store.
        journal.reset();
        problem = writerMessageOf(e);
    }
    // Journal records come first, then the ones from memory, keeping the order they were written
    // in.
    batch.insert(batch.end(), unwritten_.begin(), unwritten_.end());

    bool written = false;
    try {
        // With nothing to write the store is not touched, yet the attempt counts as written.
        if (!batch.empty() || !options_.empty())
            report.message = writeToStore(store_, batch, options_, timing_.busyTimeoutMs,
                                          QDateTime::currentDateTime());
        written = true;
    } catch (const BusyProgress&) {
        report.storeBusy = true;
    } catch (const std::exception& e) {
        problem = (batch.empty() ? QStringLiteral("Opcje czekają na zapis w historii postępów. %1")
                                 : QStringLiteral("Wynik czeka na zapis w historii postępów. %1"))
                      .arg(writerMessageOf(e));
    }

    // Once written, memory and journal are both cleared, so nothing is sent twice.
    if (written) {
        report.stored = !batch.empty();
        unwritten_.clear();
        options_.clear();
        try {
            if (journal && journal->exists())
                journal->remove();
        } catch (const std::exception& e) {
            // Written again at the next start, which the ids make harmless.
            problem = writerMessageOf(e);
        }
    } else {
        // Counts everything in this batch, the journal's records as well as those in memory.
        report.waiting = distinctResults(batch);
        // Options alone wait without a word.
        report.storeBusy = report.storeBusy && report.waiting > 0;
        if (!unwritten_.empty()) {
            try {
                // If the journal could not be opened earlier, a new one is created in its place.
                if (journal && journal->exists())
                    journal->append(unwritten_);
                else
                    LockedJournal(journalFile, LockedJournal::Open::Create).append(unwritten_);
                // Cleared only after the append succeeds; otherwise the results stay in memory for
                // the next attempt.
                unwritten_.clear();
            } catch (const std::exception& e) {
                problem = QStringLiteral("Wynik czeka na zapis tylko w pamięci programu i "
                                         "przepadnie po jego zamknięciu. %1")
                              .arg(writerMessageOf(e));
            }
        }
    }

    // Each problem is told once, not at every retry.
    if (problem && problem != lastProblem_)
        report.message = report.message ? *report.message + QLatin1Char('\n') + *problem : *problem;
    // Set even when there is no problem, so a problem that comes back after a clean attempt is
    // told again.
    lastProblem_ = problem;
    tell(report);
    return written;
}

// Message and stored are reset before the report is kept in told_, so next time they are compared
// as absent.
void ResultWriter::tell(WriterReport report) {
    const bool changed = report.waiting != told_.waiting || report.storeBusy != told_.storeBusy;
    if (!changed && !report.message && !report.stored)
        return;
    if (report_)
        report_(report);
    report.message.reset();
    report.stored = false;
    told_ = report;
}
