/*
 * Checks that saturatingInt and saturatingTrunc clamp values outside the int range to INT_MIN or
 * INT_MAX instead of wrapping. Each case table runs through one loop that prints the input of any
 * failing case.
 */
#include "platform/Saturating.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>

// The values one past each end, 2^40 and INT64_MIN must all land on the nearer int limit, while
// values inside the range pass unchanged.
TEST(Saturating, WideIntegersStopAtTheIntRange) {
    const struct {
        std::int64_t in;
        int out;
    } cases[] = {{0, 0},
                 {-7, -7},
                 {INT_MAX, INT_MAX},
                 {std::int64_t(INT_MAX) + 1, INT_MAX},
                 {std::int64_t(1) << 40, INT_MAX},
                 {INT_MIN, INT_MIN},
                 {std::int64_t(INT_MIN) - 1, INT_MIN},
                 {INT64_MIN, INT_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ(saturatingInt(c.in), c.out) << c.in;
}

// Fractions are dropped toward zero, so -2.9 gives -2. Infinities clamp like huge finite values,
// NaN is expected to give 0, and 2147483647.5 truncates to INT_MAX.
TEST(Saturating, FloatsTruncateTowardZeroWithinTheRange) {
    const struct {
        double in;
        int out;
    } cases[] = {{2.9, 2},
                 {-2.9, -2},
                 {1e30, INT_MAX},
                 {-1e30, INT_MIN},
                 {INFINITY, INT_MAX},
                 {-INFINITY, INT_MIN},
                 {NAN, 0},
                 {2147483647.5, INT_MAX}};
    for (const auto& c : cases)
        EXPECT_EQ(saturatingTrunc(c.in), c.out) << c.in;
}
