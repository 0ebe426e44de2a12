// The course as a value: the steps joined, each key's figures, lessons done and time practised.
#pragma once

#include "course/CourseKeys.h"
#include "course/CourseTargets.h"
#include "course/KeyStats.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct CourseState {
    CourseLanguage language = CourseLanguage::Polish;
    int joinedSteps = 0; // the steps joined are the first joinedSteps of courseSteps()
    std::map<std::uint8_t, KeyStats> keys;
    int lessonsDone = 0;
    std::int64_t practisedMs = 0; // the summed length of the lessons that counted
    bool operator==(const CourseState&) const = default;
};

// Keys the learner put in or left out by hand; left out wins.
struct CourseKeyChoice {
    std::string forcedIn;
    std::string leftOut;
    bool isLeftOut(char key) const { return leftOut.find(key) != std::string::npos; }
    bool isForcedIn(char key) const { return forcedIn.find(key) != std::string::npos; }
};
// Leaves out every key of a stage.
void leaveOutStage(CourseKeyChoice& choice, const std::vector<CourseStep>& steps,
                   CourseStage stage);

// The keys practised now, in the order they joined (keys put in by hand after the joined ones,
// in course order).
std::string includedKeys(const CourseState& state, const std::vector<CourseStep>& steps,
                         const CourseKeyChoice& choice);

// Every included key at the target speed and accuracy: the next step may join.
bool unlockAllowed(const CourseState& state, const std::vector<CourseStep>& steps,
                   const CourseTargets& targets, const CourseKeyChoice& choice);

// Joins the next step not left out when the gate allows; true when one joined. Called when the
// next lesson is asked for, so that at most one step joins per lesson.
bool advance(CourseState& state, const std::vector<CourseStep>& steps, const CourseTargets& targets,
             const CourseKeyChoice& choice);

// The included key furthest below its targets: a key never timed first, then the lowest of
// confidence and accuracy against its target; ties go to the key that joined last.
std::optional<char> focusedKey(const CourseState& state, const std::vector<CourseStep>& steps,
                               const CourseTargets& targets, const CourseKeyChoice& choice);

// The figures of a key, or none while no lesson held it.
const KeyStats* keyStatsOf(const CourseState& state, char key);
