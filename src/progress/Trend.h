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
