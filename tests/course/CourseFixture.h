// What the course's tests share: the shipped ranked lists, and a simulated learner.
#pragma once

#include "ListEntries.h"
#include "course/CourseFold.h"
#include "course/CourseKeys.h"
#include "course/CourseLesson.h"
#include "datafiles/DataFileReader.h"
#include "platform/Cp1250.h"

#include <QString>
#include <cmath>
#include <map>
#include <string>
#include <vector>

// The derived list the program ships, read once: the course order depends on it.
inline const WordList& shippedRanked(CourseLanguage language) {
    static const WordList pl = readDataFile(KALVO_SOURCE_DIR "/data/course/pl-common.txt").value;
    static const WordList en = readDataFile(KALVO_SOURCE_DIR "/data/course/en-common.txt").value;
    return language == CourseLanguage::Polish ? pl : en;
}

// The shipped Polish list as both the common words and the dictionary: the real words of
// lessons, without the 57 MB dictionary.
inline const CourseWords& shippedWords() {
    static const CourseWords words{shippedRanked(CourseLanguage::Polish),
                                   shippedRanked(CourseLanguage::Polish)};
    return words;
}

inline const std::vector<CourseStep>& polishSteps() {
    static const std::vector<CourseStep> steps =
        courseSteps(shippedRanked(CourseLanguage::Polish), CourseLanguage::Polish);
    return steps;
}

// Windows-1250 bytes from UTF-8 source text.
inline std::string cp(const char* utf8) {
    return toCp1250(QString::fromUtf8(utf8), '?');
}

// A learner whose time per key falls with practice, from 400 ms towards a floor, with an
// accuracy per key; keys named in `slow` keep their time, keys in `inaccurate` their errors.
struct SimulatedLearner {
    std::string slow;       // stays at 600 ms a stroke
    std::string inaccurate; // stays at 80 % right
    std::map<char, int> practised;

    double msFor(char key) const {
        if (slow.find(key) != std::string::npos)
            return 600;
        const auto it = practised.find(key);
        const int n = it == practised.end() ? 0 : it->second;
        return std::max(150.0, 400.0 * std::pow(0.7, n));
    }

    // Types the lines: per key its hits, misses and timed strokes; spaces are typed too.
    CourseLessonResult type(const std::vector<std::string>& lines, std::int64_t endedAtMs) {
        CourseLessonResult result;
        std::map<char, int> counts;
        for (const std::string& line : lines)
            for (char c : line)
                ++counts[c];
        std::int64_t elapsed = 0;
        for (const auto& [key, n] : counts) {
            KeyCount& k = result.keys[std::uint8_t(key)];
            const bool bad = inaccurate.find(key) != std::string::npos;
            k.misses = bad ? std::uint32_t(std::ceil(n * 0.25)) : 0;
            k.hits = std::uint32_t(n);
            k.timed = std::uint32_t(n);
            k.timeMs = std::uint64_t(std::llround(msFor(key) * n));
            elapsed += std::int64_t(k.timeMs);
            ++practised[key];
        }
        result.endedAtMs = endedAtMs;
        result.elapsedMs = elapsed;
        return result;
    }
};
