// The learners' history: one SQLite file of finished exercises and their per-key counts, and
// the learners who share the computer.
#pragma once

#include "exercise/ExerciseOutcome.h"
#include "platform/AppError.h"
#include "progress/Learner.h"
#include "progress/ResultRecord.h"
#include "progress/StoredLesson.h"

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
// Every row of the query, whose columns are byte, hits, misses, timed and time_ms; a byte out of
// range is left out.
KeySummaries keySummariesOf(QSqlQuery& query);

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

    // The exercise and its per-key rows in one transaction, for the current learner; returns its
    // id.
    std::int64_t record(const ExerciseOutcome& outcome, const QDateTime& finishedAt);
    // All of them in one transaction; a record whose uid the file already holds is left out.
    // A record of a learner the file does not know (deleted meanwhile) is kept without one, and
    // its learner settings are dropped. Returns how many were new.
    std::size_t record(const std::vector<ResultRecord>& records);

    // Every reading below is of the current learner's results, or while there is no learner, of
    // the results recorded without one.
    std::int64_t exerciseCount() const;
    // Oldest first.
    std::vector<ResultRow> results() const;
    // Over the newest `lastExercises` exercises, or all of them when 0.
    KeySummaries keySummaries(int lastExercises = 0) const;
    // What was typed instead of `expected`, most frequent first, with counts.
    std::vector<std::pair<char, std::uint32_t>> wrongTyped(char expected,
                                                           int lastExercises = 0) const;
    int schemaVersion() const;

    // Oldest first.
    std::vector<Learner> learners() const;
    // The new learner becomes the current one; the first takes over every result recorded
    // without a learner. Raises AppError for a name with nothing but blanks.
    Learner addLearner(const QString& name);
    void renameLearner(std::int64_t id, const QString& name);
    // With their results and settings; the oldest learner left becomes the current one.
    void deleteLearner(std::int64_t id);
    std::optional<Learner> currentLearner() const;
    void setCurrentLearner(std::int64_t id);
    // The learner's course state, targets and keys chosen by hand, by name.
    std::map<QString, QString> learnerSettings(std::int64_t id) const;
    // In one transaction; names not given keep their values.
    void setLearnerSettings(std::int64_t id, const std::map<QString, QString>& values);

    // The learner's lessons of the course ("pl", "en"), oldest first, with their per-key counts.
    std::vector<StoredLesson> courseLessons(std::int64_t learnerId, const QString& course) const;
    // The results a class server has not had, of every learner, oldest first, with their
    // learners' uids and their per-key counts; at most limit of them.
    std::vector<ResultRecord> unsentRecords(std::size_t limit) const;
    // The server has the results with these uids.
    void markSent(const std::vector<QString>& uids);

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
    // The learner is r's learnerUid, or `learner` when the caller has it already.
    std::optional<std::int64_t> insert(const ResultRecord& r,
                                       std::optional<std::int64_t> learner = std::nullopt);
    // Inside a transaction.
    void writeLearnerSettings(std::int64_t id, const std::map<QString, QString>& values);
    // Raises AppError unless the learner is in the file.
    void requireLearner(std::int64_t id) const;
    void readKeys(ResultRecord& r, std::int64_t exerciseId) const;

    QString connection_;
    QString fileName_;
    int busyTimeoutMs_;
};

// The schema version this program writes.
inline constexpr int progressSchemaVersion = 4;
