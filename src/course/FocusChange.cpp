/*
 * Formats the focused key's rounded CPM before and after a lesson, with a dash for a before-state
 * that was never timed.
 */
#include "course/FocusChange.h"

#include "platform/Cp1250.h"

#include <cmath>

namespace {
QString speedText(const KeyStats* stats) {
    if (!stats || !stats->timed())
        return QStringLiteral("—");
    return QString::number(std::lround(cpmOf(stats->smoothedMs)));
}
} // namespace

QString focusChangeText(char key, const CourseState& before, const CourseState& after) {
    const KeyStats* now = keyStatsOf(after, key);
    // Untimed after the lesson: empty text.
    if (!now || !now->timed())
        return {};
    return QStringLiteral("%1: %2 → %3 CPM")
        .arg(fromCp1250(std::string_view(&key, 1)), speedText(keyStatsOf(before, key)),
             speedText(now));
}
