/*
 * Formats a statistics snapshot as a single line. The time comes from elapsedTimeText, and the
 * three speeds are joined by slashes as overall, effective and momentary.
 */
#include "exercise/StatisticsSnapshot.h"

#include "exercise/Statistics.h"

std::string describe(const StatisticsSnapshot& s) {
    // An absent percentage prints as a dash rather than a number.
    const auto percent = [](const std::optional<std::int32_t>& p) {
        return p ? std::to_string(*p) + "%" : std::string("-");
    };
    return "time=" + elapsedTimeText(s.elapsedMs).toStdString() +
           " left=" + std::to_string(s.charactersLeft) + " errors=" + std::to_string(s.errors) +
           " progress=" + percent(s.progressPercent) + " errorRate=" + percent(s.errorPercent) +
           " cpm=" + std::to_string(s.overallCpm) + "/" + std::to_string(s.effectiveCpm) + "/" +
           std::to_string(s.momentaryCpm);
}
