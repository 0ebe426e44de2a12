/*
 * Holds the rules that move a course state forward: which keys are practised, when the next step
 * may join and which key a lesson drills. unlockAllowed, advance and focusedKey all start from
 * includedKeys, and they read only the state's key figures, the targets and the hand choice.
 */
#include "course/CourseState.h"

#include <algorithm>

void leaveOutStage(CourseKeyChoice& choice, const std::vector<CourseStep>& steps,
                   CourseStage stage) {
    // A key is appended only when it is not already left out, so repeated calls add no duplicates.
    for (const CourseStep& step : steps)
        if (step.stage == stage)
            for (char key : step.keys)
                if (!choice.isLeftOut(key))
                    choice.leftOut += key;
}

std::string includedKeys(const CourseState& state, const std::vector<CourseStep>& steps,
                         const CourseKeyChoice& choice) {
    std::string keys;
    // Left-out keys and keys already added are skipped, so a key found in several steps or forced
    // in twice appears once, at its first place.
    const auto add = [&](char key) {
        if (!choice.isLeftOut(key) && keys.find(key) == std::string::npos)
            keys += key;
    };
    // joinedSteps is clamped to [0, steps.size()]: -1 joins nothing, and 99 with 40 steps joins
    // all 40.
    const std::size_t joined = std::min(steps.size(), std::size_t(std::max(state.joinedSteps, 0)));
    for (std::size_t i = 0; i < joined; ++i)
        for (char key : steps[i].keys)
            add(key);
    for (std::size_t i = joined; i < steps.size(); ++i)
        for (char key : steps[i].keys)
            if (choice.isForcedIn(key))
                add(key);
    // Forced keys that belong to no step come last, in the order they were chosen.
    for (char key : choice.forcedIn)
        add(key);
    return keys;
}

const KeyStats* keyStatsOf(const CourseState& state, char key) {
    const auto it = state.keys.find(std::uint8_t(key));
    return it == state.keys.end() ? nullptr : &it->second;
}

bool unlockAllowed(const CourseState& state, const std::vector<CourseStep>& steps,
                   const CourseTargets& targets, const CourseKeyChoice& choice) {
    const double accuracy = targets.accuracyPercent / 100.0;
    for (char key : includedKeys(state, steps, choice)) {
        const KeyStats* stats = keyStatsOf(state, key);
        // A key with no figures shuts the gate, so every included key must have been typed before
        // a step joins; an empty included list lets it open.
        if (!stats || keyConfidence(*stats, targets) < 1 || stats->smoothedAccuracy < accuracy)
            return false;
    }
    return true;
}

bool advance(CourseState& state, const std::vector<CourseStep>& steps, const CourseTargets& targets,
             const CourseKeyChoice& choice) {
    if (std::size_t(state.joinedSteps) >= steps.size() ||
        !unlockAllowed(state, steps, targets, choice))
        return false;
    // Steps whose keys are all left out are passed over; they stay out while left out.
    const auto allLeftOut = [&](const CourseStep& step) {
        return std::all_of(step.keys.begin(), step.keys.end(),
                           [&](char key) { return choice.isLeftOut(key); });
    };
    // Left-out steps are passed without being the step that joins: from joinedSteps 3, with
    // steps[3] and steps[4] left out, steps[5] joins and joinedSteps becomes 6.
    while (std::size_t(state.joinedSteps) < steps.size() && allLeftOut(steps[state.joinedSteps]))
        ++state.joinedSteps;
    if (std::size_t(state.joinedSteps) >= steps.size())
        return false;
    ++state.joinedSteps;
    return true;
}

std::optional<char> focusedKey(const CourseState& state, const std::vector<CourseStep>& steps,
                               const CourseTargets& targets, const CourseKeyChoice& choice) {
    std::optional<char> focus;
    double lowest = 0;
    // In join order, and <= so that a tie goes to the later key.
    for (char key : includedKeys(state, steps, choice)) {
        const KeyStats* stats = keyStatsOf(state, key);
        // Example: a timed key at confidence 0.8 with accuracy 0.9 against a 95 % target scores
        // min(0.8, 0.947) = 0.8.
        double score = -1; // never timed: before any timed key
        if (stats && stats->timed())
            score = std::min(keyConfidence(*stats, targets),
                             stats->smoothedAccuracy * 100.0 / targets.accuracyPercent);
        // Every untimed key scores -1, below any timed score, so with <= the last untimed key in
        // join order is chosen.
        if (!focus || score <= lowest) {
            focus = key;
            lowest = score;
        }
    }
    return focus;
}
