/*
 * Turns the course state into the per-key and overall figures the view paints. For each key of
 * each step, in order, it records stage, inclusion and clamped confidence, and, when the key has
 * stats, rounded speeds, accuracy, sample count and forecast; keys without stats keep the
 * defaults.
 */
#include "course/CourseView.h"

#include "course/CourseForecast.h"

#include <algorithm>
#include <cmath>

namespace {
int rounded(double value) {
    return int(std::lround(value));
}
} // namespace

CourseFigures courseFigures(const CourseState& state, const std::vector<CourseStep>& steps,
                            const CourseTargets& targets, const CourseKeyChoice& choice) {
    CourseFigures figures;
    const std::string included = includedKeys(state, steps, choice);
    for (const CourseStep& step : steps)
        for (char key : step.keys) {
            CourseKeyFigures k;
            k.key = key;
            k.stage = step.stage;
            k.included = included.find(key) != std::string::npos;
            if (const KeyStats* stats = keyStatsOf(state, key)) {
                // Confidence passes 1 when faster than the target: 100 ms against the 342.9 ms
                // stroke of 175 CPM gives 3.43, clamped to 1 for the colour.
                k.confidence = std::clamp(keyConfidence(*stats, targets), 0.0, 1.0);
                if (stats->timed()) {
                    k.cpm = rounded(cpmOf(stats->smoothedMs));
                    k.bestCpm = rounded(cpmOf(stats->bestMs));
                }
                k.accuracyPercent = rounded(stats->smoothedAccuracy * 100);
                k.samples = stats->samples;
                k.lessonsToTarget = lessonsToTarget(stats->recent, targets.cpm);
            }
            figures.keys.push_back(k);
        }
    // Steps from joinedSteps on (a negative count taken as 0) give the keys still to join,
    // skipping keys already included or left out by the choice.
    for (std::size_t i = std::size_t(std::max(state.joinedSteps, 0)); i < steps.size(); ++i)
        for (char key : steps[i].keys)
            if (included.find(key) == std::string::npos && !choice.isLeftOut(key))
                figures.keysToCome += key;
    figures.lessonsDone = state.lessonsDone;
    figures.practisedMs = state.practisedMs;
    figures.focused = focusedKey(state, steps, targets, choice);
    for (const CourseKeyFigures& k : figures.keys)
        if (figures.focused == k.key)
            figures.lessonsToTarget = k.lessonsToTarget;
    return figures;
}
