// The figures of one statistics tick, as plain values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct StatisticsSnapshot {
    std::int32_t elapsedMs = 0;
    std::int32_t charactersLeft = 0;
    std::int32_t errors = 0;
    // Absent when there is nothing to divide by: the gauge then keeps its value.
    std::optional<std::int32_t> progressPercent;
    std::optional<std::int32_t> errorPercent;
    std::int32_t overallCpm = 0;
    std::int32_t effectiveCpm = 0;
    std::int32_t momentaryCpm = 0;

    bool operator==(const StatisticsSnapshot&) const = default;
};

// One line for tests and logs: "time=1min 0sec left=60 errors=10 progress=66% errorRate=8%
// cpm=120/100/0".
std::string describe(const StatisticsSnapshot& s);
