// What the course view shows of one learner's course: plain figures, no painting.
#pragma once

#include "course/CourseKeyboard.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct CourseKeyView {
    bool taught = false; // the course teaches this character at all
    CourseKeyMark mark;
    std::int32_t speedCpm = 0; // from the smoothed time; 0 without timed samples
    std::int32_t bestCpm = 0;
    std::int32_t accuracyPercent = 0;
    std::int32_t samples = 0; // lessons that had the key
};

struct CourseOverview {
    QString learner;
    std::int32_t targetCpm = 175;
    std::int32_t targetAccuracyPercent = 95;
    std::int32_t lessonsDone = 0;
    std::int64_t practisedMs = 0;
    std::array<CourseKeyView, 256> keys{}; // by Windows-1250 byte
    std::optional<char> focused;
    // Lessons to the target for the focused key; none when the fit says nothing reliable.
    std::optional<std::int32_t> forecastLessons;
    std::string keysToCome; // in the order they will join
};

// "1 h 05 min", "12 min", "40 s".
QString practisedText(std::int64_t ms);
// "ł: 142 znaki/min (najlepiej 150), dokładność 93 %, lekcje: 12", or what is missing.
QString keyFiguresText(char key, const CourseKeyView& figures);
// "około 6 lekcji do celu", or "—".
QString forecastText(const std::optional<std::int32_t>& lessons);
