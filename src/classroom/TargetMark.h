// How a learner's figures over the period stand against the class's targets.
#pragma once

#include "classroom/ClassOverview.h"
#include "classroom/ClassStore.h"

#include <optional>

enum class TargetMark { None, Below, Within, Above };

// As accurate as the target and at least this many per cent faster: above the target.
inline constexpr int aboveTargetPercent = 10;

// The speed and accuracy as the teacher reads them, to the whole character per minute and the
// tenth of a per cent. None without targets, or without a lesson in the period to judge.
TargetMark targetMark(const LearnerOverview& learner, const std::optional<ClassTargets>& targets);
