// A finished exercise as its results box shows it, with its per-key counts, for the history.
#pragma once

#include "exercise/KeyTally.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

// The figures of the results box.
struct ResultFigures {
    std::int32_t typed = 0;
    std::int32_t errors = 0;
    std::int32_t percent = 0; // errors per hundred typed
    std::int32_t speed = 0;   // characters per minute
    std::int32_t wpm = 0;
    std::int32_t effective = 0;
};
ResultFigures resultFigures(std::int32_t typed, std::int32_t errors, std::int32_t elapsedMs);

// What the learner chose to type: the command's name and the dictionary it drew from.
struct ExerciseKind {
    ExerciseKind() = default;
    ExerciseKind(QString name, QString dictionary = {}, QString course = {})
        : name(std::move(name)), dictionary(std::move(dictionary)), course(std::move(course)) {}
    bool operator==(const ExerciseKind&) const = default;

    QString name;
    QString dictionary; // empty when no dictionary was used
    // The language code of the course a lesson belongs to ("pl", "en"); empty for the rest.
    QString course;
};

struct ExerciseOutcome {
    ExerciseKind kind;
    ResultFigures figures;
    std::int32_t elapsedMs = 0;
    QString grade; // as the results box names it, without its line feed
    const KeyTally* keys = nullptr;
};

// Called before the results box shows; returns what failed, shown after the box, or nothing.
using OutcomeRecorder = std::function<std::optional<QString>(const ExerciseOutcome&)>;
