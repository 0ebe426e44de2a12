// The learner's history: one SQLite file of finished exercises and their per-key counts.
#pragma once

#include "exercise/ExerciseOutcome.h"
#include "platform/AppError.h"
#include "progress/ResultRecord.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

// One finished exercise as the results box showed it.
struct ResultRow {
    std::int64_t id = 0;
    QDateTime finishedAt; // local time
    QString kind;         // "Lekcja 1: dferjkui", "Losowe słowa - j.polski", a file name …
    QString dictionary;   // "polski", "angielski", or empty when none was used
    std::int32_t typed = 0;
    std::int32_t errors = 0;
    std::int32_t elapsedMs = 0;
    std::int32_t speed = 0;     // characters per minute
    std::int32_t wpm = 0;       // words per minute
    std::int32_t effective = 0; // characters per minute after errors
    QString grade;              // "dobry", …
};

class QSqlQuery;
// The result on the query's current row, whose columns are id, finished_at, kind, dictionary,
// typed, errors, elapsed_ms, speed, wpm, effective and grade, in that order.
ResultRow resultRowOf(const QSqlQuery& query);

// Summed over the exercises asked for, per expected Windows-1250 byte.
struct KeySummary {
    std::uint32_t hits = 0;
    std::uint32_t misses = 0;
    std::uint32_t timed = 0; // keystrokes that had a time since the previous one
    std::uint64_t timeMs = 0;

    std::uint32_t presses() const { return hits + misses; }
    double errorRate() const { return presses() ? double(misses) / presses() : 0.0; }
    double meanMs() const { return timed ? double(timeMs) / timed : 0.0; }
};
using KeySummaries = std::array<KeySummary, 256>;

// Every failure raises AppError with a message for the learner; a file that is not a database
// raises CorruptProgress.
class CorruptProgress : public AppError {
public:
    using AppError::AppError;
};
// A file without a single table, opened as an existing history: creating it failed halfway (a
// full disk leaves it at zero bytes), or something else made it.
class EmptyProgress : public AppError {
public:
    using AppError::AppError;
};
// Another connection (a second copy of the program, a database tool) held the lock longer than
// the busy timeout: the same write can succeed later.
class BusyProgress : public AppError {
public:
    using AppError::AppError;
};

// What opening does with a file that has no tables: make it a store (a new file, or recording
// that must go on), or refuse it, so that only reading leaves it as it was.
enum class EmptyFile { MakeStore, Refuse };

class ProgressStore {
public:
    // Opens or creates the file and brings its schema up to date. A statement waits up to
    // busyTimeoutMs for another connection's lock before it raises BusyProgress.
    explicit ProgressStore(const std::filesystem::path& file,
                           EmptyFile empty = EmptyFile::MakeStore, int busyTimeoutMs = 5000);
    ~ProgressStore();
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    // The exercise and its per-key rows in one transaction; returns its id.
    std::int64_t record(const ExerciseOutcome& outcome, const QDateTime& finishedAt);
    // All of them in one transaction; a record whose uid the file already holds is left out.
    // Returns how many were new.
    std::size_t record(const std::vector<ResultRecord>& records);

    std::int64_t exerciseCount() const;
    // Oldest first.
    std::vector<ResultRow> results() const;
    // Over the newest `lastExercises` exercises, or all of them when 0.
    KeySummaries keySummaries(int lastExercises = 0) const;
    // What was typed instead of `expected`, most frequent first, with counts.
    std::vector<std::pair<char, std::uint32_t>> wrongTyped(char expected,
                                                           int lastExercises = 0) const;
    int schemaVersion() const;

    // The learner's switch, kept in the file itself: turned off, the history stays.
    bool recordingWanted() const;
    void setRecordingWanted(bool on);
    // The learner's options by name, kept beside the switch while recording is on.
    std::map<QString, QString> options() const;
    // In one transaction; names not given keep their values.
    void setOptions(const std::map<QString, QString>& values);
    // Raises AppError unless a result could be written now: a write is tried and rolled back,
    // which also makes SQLite create its journal beside the file. Raises BusyProgress at once
    // while another connection holds the lock.
    void checkWritable();

private:
    QSqlDatabase db() const;
    // Inside a transaction; the id of the new row, or nothing when the uid was there already.
    std::optional<std::int64_t> insert(const ResultRecord& r);

    QString connection_;
    QString fileName_;
    int busyTimeoutMs_;
};

// The schema version this program writes.
inline constexpr int progressSchemaVersion = 3;
