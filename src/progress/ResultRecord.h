// One finished exercise on its way into the history: a copy that owns its per-key counts, so that
// it can wait for the store, and an id of its own, so that writing it twice does no harm.
#pragma once

#include "exercise/ExerciseOutcome.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// The counts of one expected Windows-1250 byte that was pressed at least once.
struct KeyRecord {
    bool operator==(const KeyRecord&) const = default;

    std::uint8_t byte = 0;
    std::uint32_t hits = 0;
    std::uint32_t misses = 0;
    std::uint32_t timed = 0;
    std::uint64_t timeMs = 0;
    // What was typed instead, with counts, in the order first seen.
    std::vector<std::pair<std::uint8_t, std::uint32_t>> wrong;
};

struct ResultRecord {
    bool operator==(const ResultRecord&) const = default;

    QString uid; // made here, unique across copies of the program and machines
    QDateTime finishedAt;
    QString kind;
    QString dictionary;
    std::int32_t typed = 0;
    std::int32_t errors = 0;
    std::int32_t elapsedMs = 0;
    std::int32_t speed = 0;
    std::int32_t wpm = 0;
    std::int32_t effective = 0;
    QString grade;
    std::vector<KeyRecord> keys; // by byte, ascending
    QString learnerUid;          // empty: recorded while there was no learner
    QString course;              // the course's language code for a course lesson, else empty
    // Written for the learner with the result, only when the result is new: the course state
    // that the lesson changed, which a result written again must not put back.
    std::map<QString, QString> learnerSettings;
};

// A copy of the outcome with a new id.
ResultRecord resultRecordOf(const ExerciseOutcome& outcome, const QDateTime& finishedAt);
