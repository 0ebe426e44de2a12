// One key's smoothed speed and accuracy across the course's lessons.
#pragma once

#include "course/CourseTargets.h"

#include <cstdint>
#include <vector>

struct KeySample {
    double smoothedMs = 0; // the smoothed time per stroke after that lesson
    std::int64_t atMs = 0; // when the lesson ended, ms since the epoch
    bool operator==(const KeySample&) const = default;
};

struct KeyStats {
    static constexpr double alpha = 0.1;
    static constexpr std::size_t keptSamples = 30;

    int samples = 0;               // lessons that held the key
    double smoothedMs = 0;         // 0 until a lesson timed one of its strokes
    double smoothedAccuracy = 0;   // 0..1
    double bestMs = 0;             // the lowest smoothed time so far, 0 while none
    std::vector<KeySample> recent; // the last keptSamples smoothed times, oldest first

    bool timed() const { return smoothedMs > 0; }
    bool operator==(const KeyStats&) const = default;
};

// One lesson's figures for a key: hits, misses, and the summed time of its timed strokes.
void addKeyLesson(KeyStats& stats, std::uint32_t hits, std::uint32_t misses, std::uint32_t timed,
                  std::uint64_t timeMs, std::int64_t atMs);

// Target time / smoothed time: 1 at the target speed, 0 with no time yet.
double keyConfidence(const KeyStats& stats, const CourseTargets& targets);
// Characters per minute at a time per stroke.
inline double cpmOf(double msPerStroke) {
    return msPerStroke > 0 ? 60000.0 / msPerStroke : 0;
}
