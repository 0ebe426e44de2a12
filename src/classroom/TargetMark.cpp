#include "classroom/TargetMark.h"

#include <cmath>

TargetMark targetMark(const LearnerOverview& learner, const std::optional<ClassTargets>& targets) {
    if (!targets || learner.lessons <= 0)
        return TargetMark::None;
    // Rounded as shown: a learner whose figures read the same as the targets has met them, and
    // the target's accuracy, a float on the server, keeps no digit beyond the tenth.
    const double speed = std::round(learner.speed.value);
    const double accuracyTenths = std::round(learner.accuracy.value * 10);
    const double targetTenths = std::round(targets->accuracy * 10);
    if (speed < targets->cpm || accuracyTenths < targetTenths)
        return TargetMark::Below;
    if (speed * 100 >= double(targets->cpm) * (100 + aboveTargetPercent))
        return TargetMark::Above;
    return TargetMark::Within;
}
