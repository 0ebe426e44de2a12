// The targets' accepted ranges and their messages.
#include "course/CourseTargets.h"

#include <gtest/gtest.h>

namespace {
// Both limits are accepted and one past either is refused. With both values out of range, as in
// {0, 0}, the speed message is the one returned. No error maps to an empty string through
// value_or.
TEST(CourseTargets, RangesAndMessages) {
    const QString cpmMessage =
        QStringLiteral("Prędkość docelowa musi wynosić od 30 do 1000 znaków na minutę");
    const QString accuracyMessage =
        QStringLiteral("Dokładność docelowa musi wynosić od 50 do 100%");
    const struct {
        CourseTargets targets;
        QString error;
    } cases[] = {
        {{}, {}},
        {{30, 50}, {}},
        {{1000, 100}, {}},
        {{29, 95}, cpmMessage},
        {{1001, 95}, cpmMessage},
        {{-175, 95}, cpmMessage},
        {{175, 49}, accuracyMessage},
        {{175, 101}, accuracyMessage},
        {{0, 0}, cpmMessage},
    };
    for (const auto& c : cases)
        EXPECT_EQ(courseTargetsError(c.targets).value_or(QString()), c.error)
            << c.targets.cpm << " " << c.targets.accuracyPercent;
    // The defaults lie inside both ranges, which the first case, default targets with no error,
    // relies on.
    EXPECT_EQ(CourseTargets{}.cpm, 175);
    EXPECT_EQ(CourseTargets{}.accuracyPercent, 95);
}
} // namespace
