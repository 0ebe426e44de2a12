#include "progress/Trend.h"

#include <algorithm>

std::optional<Trend> leastSquaresTrend(const std::vector<std::pair<double, double>>& points) {
    if (points.empty())
        return std::nullopt;
    // Times in milliseconds since 1970 are large: sums are taken relative to the first x, so
    // that their squares keep their precision.
    const double origin = points.front().first;
    if (std::all_of(points.begin(), points.end(),
                    [origin](const auto& p) { return p.first == origin; }))
        return std::nullopt;
    const double n = double(points.size());
    double meanX = 0, meanY = 0;
    for (const auto& [x, y] : points) {
        meanX += x - origin;
        meanY += y;
    }
    meanX /= n;
    meanY /= n;
    double sxx = 0, sxy = 0;
    for (const auto& [x, y] : points) {
        const double dx = x - origin - meanX;
        sxx += dx * dx;
        sxy += dx * (y - meanY);
    }
    const double slope = sxy / sxx;
    return Trend{slope, meanY - slope * (origin + meanX)};
}

std::optional<Trend> leastSquaresTrend(const TrendSums& s) {
    if (s.n < 2)
        return std::nullopt;
    const double sxx = s.xx - s.x * s.x / s.n;
    // Rounding leaves a trace of spread where every x is the same.
    if (!(sxx > 1e-12 * std::max(1.0, s.xx)))
        return std::nullopt;
    const double slope = (s.xy - s.x * s.y / s.n) / sxx;
    return Trend{slope, (s.y - slope * s.x) / s.n};
}
