/*
 * Times are measured from one steady-clock reading taken at static initialisation. When a test
 * clock is set, clockMs returns it and sleepMs advances it instead of waiting.
 */
#include "platform/Clock.h"

#include <chrono>
#include <optional>
#include <thread>

namespace {
const auto programStart = std::chrono::steady_clock::now();
std::optional<std::int32_t> testNow;
} // namespace

std::int32_t clockMs() {
    if (testNow)
        return *testNow;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - programStart);
    return static_cast<std::int32_t>(ms.count());
}

void sleepMs(int ms) {
    if (testNow)
        *testNow += ms;
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void setTestClock(std::int32_t nowMs) {
    testNow = nowMs;
}
// Does nothing while no test clock is set.
void advanceTestClock(std::int32_t ms) {
    if (testNow)
        *testNow += ms;
}
void clearTestClock() {
    testNow.reset();
}
