// The straight line that best fits a set of points, for the trend in the history's chart.
#pragma once

#include <optional>
#include <utility>
#include <vector>

struct Trend {
    double slope = 0;
    double intercept = 0;

    double at(double x) const { return slope * x + intercept; }
};

// Least squares through finite points (x, y); nothing when fewer than two distinct x.
std::optional<Trend> leastSquaresTrend(const std::vector<std::pair<double, double>>& points);

// What the least squares need of many points, summed where they are (in SQL). Each x is taken
// from an origin near the points, so that the squares keep their precision.
struct TrendSums {
    double n = 0;
    double x = 0;
    double y = 0;
    double xx = 0;
    double xy = 0;
};
// The line in the sums' own x; nothing when the x do not spread.
std::optional<Trend> leastSquaresTrend(const TrendSums& sums);
