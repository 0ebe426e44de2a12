// The live statistics panel: exercise clock, counts, the three speeds, and the auto-stop.
#pragma once

#include <cstdint>

// Clears every display and leaves the exercise paused, waiting for its first key.
void resetStatistics();
// One tick of Timer1.
void timer1Tick();
// Characters per minute over the newest 20 keystrokes, fed to Chart2 and CGauge4.
void updateMomentarySpeed();

// n characters in ms milliseconds, per minute; 0 when no time has passed. Wide arithmetic, so
// that long texts do not overflow.
std::int32_t charsPerMinute(std::int64_t n, std::int32_t ms);
// Each error costs its own character and one more; never below 0.
std::int32_t effectiveCharsPerMinute(std::int32_t typed, std::int32_t errors, std::int32_t ms);
