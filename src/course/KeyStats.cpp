#include "course/KeyStats.h"

namespace {
// The first value is taken as it is.
double smoothed(double previous, double value, bool first) {
    return first ? value : previous + KeyStats::alpha * (value - previous);
}
} // namespace

void addKeyLesson(KeyStats& stats, std::uint32_t hits, std::uint32_t misses, std::uint32_t timed,
                  std::uint64_t timeMs, std::int64_t atMs) {
    if (hits + misses == 0)
        return;
    const double accuracy = double(hits) / double(hits + misses);
    stats.smoothedAccuracy = smoothed(stats.smoothedAccuracy, accuracy, stats.samples == 0);
    ++stats.samples;
    // A key can be typed only wrongly, or only after pauses: its time then stays as it was.
    if (timed == 0 || timeMs == 0)
        return;
    const double mean = double(timeMs) / double(timed);
    stats.smoothedMs = smoothed(stats.smoothedMs, mean, !stats.timed());
    if (stats.bestMs == 0 || stats.smoothedMs < stats.bestMs)
        stats.bestMs = stats.smoothedMs;
    stats.recent.push_back({stats.smoothedMs, atMs});
    if (stats.recent.size() > KeyStats::keptSamples)
        stats.recent.erase(stats.recent.begin());
}

double keyConfidence(const KeyStats& stats, const CourseTargets& targets) {
    return stats.timed() ? targetStrokeMs(targets) / stats.smoothedMs : 0;
}
