// The least-squares line of the history chart's trend.
#include "progress/Trend.h"

#include <gtest/gtest.h>

namespace {
using Points = std::vector<std::pair<double, double>>;
}

TEST(Trend, IsTheLeastSquaresLine) {
    const struct {
        Points points;
        double slope;
        double intercept;
    } cases[] = {
        {{{0, 1}, {1, 3}}, 2, 1},
        {{{0, 1}, {1, 3}, {2, 5}, {3, 7}}, 2, 1},
        {{{0, 1}, {1, 3}, {2, 2}}, 0.5, 1.5},
        {{{2, 2}, {0, 1}, {1, 3}}, 0.5, 1.5},
        {{{0, 0}, {0, 2}, {1, 1}}, 0, 1},
        {{{-1, 10}, {1, 0}, {3, -10}}, -5, 5},
        {{{10, 4}, {10, 6}, {20, 8}, {20, 12}}, 0.5, 0},
    };
    for (const auto& c : cases) {
        const auto trend = leastSquaresTrend(c.points);
        ASSERT_TRUE(trend);
        EXPECT_NEAR(trend->slope, c.slope, 1e-12);
        EXPECT_NEAR(trend->intercept, c.intercept, 1e-12);
    }
}

TEST(Trend, NeedsTwoDistinctX) {
    for (const Points& points : {Points{}, Points{{1, 1}}, Points{{5, 1}, {5, 2}, {5, 9}}})
        EXPECT_FALSE(leastSquaresTrend(points)) << points.size();
}

// Times in milliseconds since 1970: sums of their squares lose every digit that matters.
TEST(Trend, KeepsItsPrecisionOnTimestamps) {
    Points points;
    const double start = 1.7e12;
    for (int k = 0; k < 10'000; ++k) {
        const double x = start + k * 60'000.0;
        points.emplace_back(x, 100 + (k % 2 ? 5 : -5) + k * 0.01);
    }
    const auto trend = leastSquaresTrend(points);
    ASSERT_TRUE(trend);
    EXPECT_NEAR(trend->slope, 0.01 / 60'000, 2e-11);
    EXPECT_NEAR(trend->at(start), 100, 0.01);
    EXPECT_NEAR(trend->at(points.back().first), 100 + 9'999 * 0.01, 0.01);
}

// The long history's trend is summed where the results are, a span of time at a time.
TEST(Trend, FromSumsIsTheSameLine) {
    const Points points = {{0, 1}, {1, 3}, {2, 2}, {2, 4}, {7, 9}};
    TrendSums sums;
    for (const auto& [x, y] : points) {
        sums.n += 1;
        sums.x += x;
        sums.y += y;
        sums.xx += x * x;
        sums.xy += x * y;
    }
    const auto expected = leastSquaresTrend(points);
    const auto summed = leastSquaresTrend(sums);
    ASSERT_TRUE(expected && summed);
    EXPECT_NEAR(summed->slope, expected->slope, 1e-12);
    EXPECT_NEAR(summed->intercept, expected->intercept, 1e-12);

    EXPECT_FALSE(leastSquaresTrend(TrendSums{}));
    EXPECT_FALSE(leastSquaresTrend(TrendSums{1, 3, 5, 9, 15}));
    // Three results at x = 0.1: rounding leaves sxx a trace above zero.
    EXPECT_FALSE(leastSquaresTrend(TrendSums{3, 0.1 + 0.1 + 0.1, 6, 0.01 * 3, 0.6}));
}
