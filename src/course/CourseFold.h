// One finished lesson folded into the course state, live and when the state is rebuilt.
#pragma once

#include "course/CourseState.h"
#include "exercise/KeyTally.h"

#include <array>
#include <cstdint>
#include <span>

// What a finished course lesson tells the course.
struct CourseLessonResult {
    std::array<KeyCount, 256> keys{}; // per expected byte
    std::int64_t endedAtMs = 0;       // ms since the epoch
    std::int64_t elapsedMs = 0;
};

CourseLessonResult courseLessonResult(const KeyTally& tally, std::int64_t endedAtMs,
                                      std::int64_t elapsedMs);

// Too short a lesson says nothing of the keys: at least 20 characters typed and 3 different.
inline constexpr std::uint32_t minLessonCharacters = 20;
inline constexpr int minLessonDistinct = 3;
bool lessonCounts(const CourseLessonResult& lesson);

// Adds a lesson's figures to every key it held; false (and nothing changed) when it does not count.
bool foldLesson(CourseState& state, const CourseLessonResult& lesson);

// One stored lesson replayed as the live course had it: asked for (advance), then folded.
void replayLesson(CourseState& state, const CourseLessonResult& lesson,
                  const std::vector<CourseStep>& steps, const CourseTargets& targets,
                  const CourseKeyChoice& choice);
// The state the stored lessons give, oldest first: each lesson asked for (advance) and then folded,
// as the live course does.
CourseState replayCourse(CourseLanguage language, std::span<const CourseLessonResult> lessons,
                         const std::vector<CourseStep>& steps, const CourseTargets& targets,
                         const CourseKeyChoice& choice);
