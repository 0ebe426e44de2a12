// Where the history lives, the recording switch, and recording one finished exercise.
#pragma once

#include "exercise/ExerciseOutcome.h"

#include <QDateTime>
#include <filesystem>
#include <optional>

// progress.sqlite in the user's data folder for this program.
std::filesystem::path defaultProgressFile();

// With no file, nothing is recorded and nothing is written.
bool recordingIsOn(const std::filesystem::path& file);
// Creates the file (and its folder) on the first turn; raises AppError when it cannot.
void turnRecordingOn(const std::filesystem::path& file);
// Keeps the history; a file that cannot be opened is left alone.
void turnRecordingOff(const std::filesystem::path& file);
// The file and SQLite's companions beside it.
void deleteProgress(const std::filesystem::path& file);

// Renames a damaged file to "<name>.corrupt-<yyyyMMdd-HHmmss>" beside it; returns the new path.
std::filesystem::path moveAside(const std::filesystem::path& file, const QDateTime& now);

// Records the outcome; never throws. A damaged file is moved aside and a new one takes the
// result. Returns the message for the learner when anything failed.
std::optional<QString> recordOutcome(const std::filesystem::path& file,
                                     const ExerciseOutcome& outcome, const QDateTime& now);
