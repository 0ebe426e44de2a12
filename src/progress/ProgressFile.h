// Where the history lives, the recording switch, and recording one finished exercise.
#pragma once

#include "exercise/ExerciseOutcome.h"
#include "progress/ResultRecord.h"

#include <QDateTime>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

// progress.sqlite in the user's data folder for this program.
std::filesystem::path defaultProgressFile();

// Said when a command needs a history and there is none yet.
QString noHistoryMessage();
// Whether the file holds at least one finished exercise of the current learner; raises AppError
// when it cannot be read.
// An empty file holds none and stays empty.
bool hasHistory(const std::filesystem::path& file);

// The recording switch as the file says it.
struct RecordingSwitch {
    bool on = false;
    // Why recording is off although there is a file; the learner is to be told.
    std::optional<QString> problem;
    // The uid of the learner at the keyboard, whose results are recorded; empty while there is
    // none.
    QString learnerUid;
};
// With no file, recording is off and nothing is written. A file that cannot be opened, migrated
// or (when the switch in it is on) written means off with the reason; it is left as it was. A
// file that another program holds locked stays on: what is recorded waits for it.
RecordingSwitch readRecordingSwitch(const std::filesystem::path& file);
// Both return what failed, or what the learner must know, and never throw. On creates the file
// (and its folder) on the first turn, or takes over an empty one; a damaged file is moved aside
// first. Off keeps the history and creates no file.
std::optional<QString> turnRecordingOn(const std::filesystem::path& file);
std::optional<QString> turnRecordingOff(const std::filesystem::path& file);
// The file, SQLite's companions beside it and the results that wait to be written into it.
void deleteProgress(const std::filesystem::path& file);

// The learner's options kept in the file; nothing when it cannot be read.
std::optional<std::map<QString, QString>> readStoredOptions(const std::filesystem::path& file);

// Renames a damaged file to "<name>.corrupt-<yyyyMMdd-HHmmss>" beside it, with "-2", "-3" … after
// it when that name is taken; returns the new path.
std::filesystem::path moveAside(const std::filesystem::path& file, const QDateTime& now);

// Records the outcome for the current learner; never throws. A damaged file is moved aside and a
// new one takes the result. Returns the message for the learner when anything failed.
std::optional<QString> recordOutcome(const std::filesystem::path& file,
                                     const ExerciseOutcome& outcome, const QDateTime& now);

// Writes the records (those the file holds already are left out) and the options, each in one
// transaction. A damaged file is moved aside and a new one takes them; returns what the learner
// must know then. Raises BusyProgress while another program holds the file, AppError on any
// other failure.
std::optional<QString> writeToStore(const std::filesystem::path& file,
                                    const std::vector<ResultRecord>& records,
                                    const std::map<QString, QString>& options, int busyTimeoutMs,
                                    const QDateTime& now);
