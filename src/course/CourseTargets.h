// The speed and accuracy the course asks of every key, with their accepted ranges.
#pragma once

#include <QString>
#include <optional>

struct CourseTargets {
    int cpm = 175;
    int accuracyPercent = 95;
};

inline constexpr int minTargetCpm = 30, maxTargetCpm = 1000;
inline constexpr int minTargetAccuracy = 50, maxTargetAccuracy = 100;

// The message for a value out of range, or none.
std::optional<QString> targetCpmError(int cpm);
std::optional<QString> targetAccuracyError(int percent);
std::optional<QString> courseTargetsError(const CourseTargets& targets);

// The time per stroke the target speed allows, in ms.
inline double targetStrokeMs(const CourseTargets& targets) {
    return 60000.0 / targets.cpm;
}
