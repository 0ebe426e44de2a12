// The next course lesson's lines, for the learner's included keys and the focused one.
#pragma once

#include "course/CourseState.h"
#include "course/CourseWords.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

struct CourseLessonText {
    std::vector<std::string> lines; // Windows-1250, each at most lineLength
    std::optional<char> focused;    // the key the lesson drills
};

inline constexpr int courseLessonLines = 6;

// Lines of words (or, for a digit or a symbol, programmer's tokens) that hold only included
// characters and the focused key in each word where the words allow. Call advance() first.
CourseLessonText makeCourseLesson(const CourseState& state, const CourseWords& words,
                                  const std::vector<CourseStep>& steps,
                                  const CourseTargets& targets, const CourseKeyChoice& choice,
                                  int lineCount = courseLessonLines);

// Items packed in order into lines of at most maxLength, separated by single spaces; an item
// longer than a line is left out.
template <class NextItem>
std::vector<std::string> packCourseLines(NextItem next, int lineCount, std::size_t maxLength);

// "Kurs: lekcja 12": the lesson about to start.
QString courseLessonCaption(const CourseState& state);

template <class NextItem>
std::vector<std::string> packCourseLines(NextItem next, int lineCount, std::size_t maxLength) {
    std::vector<std::string> lines;
    std::string line, item = next();
    // A bound on draws, for items that can never fit.
    for (int draws = 0; int(lines.size()) < lineCount && draws < lineCount * 1000; ++draws) {
        if (item.size() > maxLength) {
            item = next();
        } else if (line.empty()) {
            line = std::move(item);
            item = next();
        } else if (line.size() + 1 + item.size() <= maxLength) {
            line += ' ';
            line += item;
            item = next();
        } else {
            lines.push_back(std::move(line));
            line.clear();
        }
    }
    return lines;
}
