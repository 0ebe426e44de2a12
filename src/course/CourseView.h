// The course view's figures, computed from the state: what the window paints, as values.
#pragma once

#include "course/CourseState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CourseKeyFigures {
    char key = 0;
    CourseStage stage = CourseStage::Letters;
    bool included = false;
    double confidence = 0;  // 0..1, for the red to green colour
    std::optional<int> cpm; // from the smoothed time; none while never timed
    std::optional<int> bestCpm;
    std::optional<int> accuracyPercent; // smoothed; none before its first lesson
    int samples = 0;
    std::optional<int> lessonsToTarget; // the key's forecast
    bool operator==(const CourseKeyFigures&) const = default;
};

struct CourseFigures {
    std::vector<CourseKeyFigures> keys; // every key of the course, in course order
    int lessonsDone = 0;
    std::int64_t practisedMs = 0;
    std::string keysToCome; // the next steps' keys, in the order they will join
    std::optional<char> focused;
    std::optional<int> lessonsToTarget; // the focused key's forecast
};

CourseFigures courseFigures(const CourseState& state, const std::vector<CourseStep>& steps,
                            const CourseTargets& targets, const CourseKeyChoice& choice);
