// Judging one typed character, the key flash, and the results at the end of the text.
#pragma once

#include "exercise/ExerciseOutcome.h"
#include "exercise/TextView.h"
#include "keyboard/Keyboard.h"

#include <QString>
#include <cstdint>
#include <optional>

// The end of an exercise as the window shows it: the results box, then what recording the
// outcome failed at, if anything.
struct FinishedExercise {
    QString resultsText;
    std::optional<QString> recordFailure;
};

// The steps of the main window's key handler for one character byte; the finished exercise
// when this key ended it.
std::optional<FinishedExercise> keyPress(char key);
// Judges ch against the model text: records it, flashes its key, lights the next one, advances
// the line, and at the end of the text finishes the exercise. sinceLastKeyMs times the
// keystroke for the per-key counts.
std::optional<FinishedExercise> processKey(textView& view, char ch,
                                           std::optional<std::int32_t> sinceLastKeyMs = {});
// Shows the press of ch on the keyboard for 50 ms, green when correct, red when not.
void flashKey(keyb& keyboard, char ch, bool correct);
// The outcome handed to the recorder, if any, and the results to show.
FinishedExercise finishExercise(const textView& view);
ExerciseOutcome outcomeOf(const textView& view);

// The text of the results box.
QString resultsText(std::int32_t typed, std::int32_t errors, std::int32_t elapsedMs);
// The school grade for an effective speed, with its line feed.
QString gradeText(std::int32_t effective);
// A keystroke time for the momentary speed; only the newest 20 are ever needed.
void recordKeystrokeTime(std::int32_t ms);
