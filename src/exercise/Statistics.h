// The live statistics: exercise clock, counts, the three speeds, and the auto-stop.
#pragma once

#include "exercise/StatisticsSnapshot.h"

#include <QString>
#include <cstdint>

// The statistics timer's period: the exercise clock moves in steps of this length.
inline constexpr std::int32_t statisticsTickMs = 400;

// Clears every display and leaves the exercise paused, waiting for its first key.
void resetStatistics();
// One tick of the statistics timer: the clock moves on, the figures are shown, and a learner
// idle for the auto-stop delay pauses the exercise.
void statisticsTick();
// Counts the whole steps that passed since the last tick without one: the last key of a text
// typed faster than the flashes allow is handled long after the timer's last tick.
void countPassedSteps();
// The figures of the running exercise at this moment; the momentary speed comes from
// momentaryCharsPerMinute.
StatisticsSnapshot takeSnapshot();
// Characters per minute over the newest 20 keystrokes, at the clock's time now.
std::int32_t momentaryCharsPerMinute();

// n characters in ms milliseconds, per minute; 0 when no time has passed. Wide arithmetic, so
// that long texts do not overflow.
std::int32_t charsPerMinute(std::int64_t n, std::int32_t ms);
// Each error costs its own character and one more; never below 0.
std::int32_t effectiveCharsPerMinute(std::int32_t typed, std::int32_t errors, std::int32_t ms);
// "1min 5sec".
QString elapsedTimeText(std::int32_t ms);
