// The millisecond wall clock of keystroke times, with a settable clock for tests.
#pragma once

#include <cstdint>

// Milliseconds since program start (monotonic), or the test clock when one is set.
std::int32_t clockMs();
// Waits ms milliseconds without handling window messages; under the test clock it advances it.
void sleepMs(int ms);

void setTestClock(std::int32_t nowMs);
void advanceTestClock(std::int32_t ms);
void clearTestClock();
