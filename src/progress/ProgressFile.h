// Where the history lives, the recording switch, and recording one finished exercise.
#pragma once

#include "exercise/ExerciseOutcome.h"

#include <QDateTime>
#include <filesystem>
#include <optional>

// progress.sqlite in the user's data folder for this program.
std::filesystem::path defaultProgressFile();

// Said when a command needs a history and there is none yet.
QString noHistoryMessage();
// Whether the file holds at least one finished exercise; raises AppError when it cannot be read.
bool hasHistory(const std::filesystem::path& file);

// With no file, nothing is recorded and nothing is written.
bool recordingIsOn(const std::filesystem::path& file);
// Creates the file (and its folder) on the first turn; raises AppError when it cannot. A damaged
// file is moved aside first.
void turnRecordingOn(const std::filesystem::path& file);
// Keeps the history. A damaged file, which holds nothing readable, is moved aside.
void turnRecordingOff(const std::filesystem::path& file);
// The file and SQLite's companions beside it.
void deleteProgress(const std::filesystem::path& file);

// Renames a damaged file to "<name>.corrupt-<yyyyMMdd-HHmmss>" beside it; returns the new path.
std::filesystem::path moveAside(const std::filesystem::path& file, const QDateTime& now);

// Records the outcome; never throws. A damaged file is moved aside and a new one takes the
// result. Returns the message for the learner when anything failed.
std::optional<QString> recordOutcome(const std::filesystem::path& file,
                                     const ExerciseOutcome& outcome, const QDateTime& now);
