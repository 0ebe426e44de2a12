// The course state as JSON text, to store and to read back.
#pragma once

#include "course/CourseState.h"

#include <QString>
#include <cstddef>
#include <optional>

QString courseStateText(const CourseState& state);

// None for text that is not a whole, consistent state of a course of stepCount steps: broken
// JSON, a missing or mistyped field, a value out of range (negative or non-finite times,
// accuracy outside 0..1, a step count past the end). Never part of a state.
std::optional<CourseState> courseStateFromText(const QString& text, std::size_t stepCount);
