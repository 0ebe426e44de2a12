/*
 * Checks target speed and accuracy against their inclusive ranges, returning a message with both
 * bounds for a value outside them.
 */
#include "course/CourseTargets.h"

std::optional<QString> targetCpmError(int cpm) {
    if (cpm >= minTargetCpm && cpm <= maxTargetCpm)
        return std::nullopt;
    return QStringLiteral("Prędkość docelowa musi wynosić od %1 do %2 znaków na minutę")
        .arg(minTargetCpm)
        .arg(maxTargetCpm);
}

std::optional<QString> targetAccuracyError(int percent) {
    if (percent >= minTargetAccuracy && percent <= maxTargetAccuracy)
        return std::nullopt;
    return QStringLiteral("Dokładność docelowa musi wynosić od %1 do %2%")
        .arg(minTargetAccuracy)
        .arg(maxTargetAccuracy);
}

std::optional<QString> courseTargetsError(const CourseTargets& targets) {
    // Speed is checked first: cpm 20 with accuracy 40 reports only the 30 to 1000 speed range.
    if (auto error = targetCpmError(targets.cpm))
        return error;
    return targetAccuracyError(targets.accuracyPercent);
}
