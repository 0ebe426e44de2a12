// The focused key's change of speed over one lesson, for the results box.
#pragma once

#include "course/CourseState.h"

#include <QString>

// "ł: 142 → 158 CPM" from the states before and after folding the lesson that focused `key`;
// "—" before for a key never timed; empty when the key has no speed after either.
QString focusChangeText(char key, const CourseState& before, const CourseState& after);
