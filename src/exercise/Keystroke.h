// Judging one typed character, the key flash, and the results at the end of the text.
#pragma once

#include "exercise/ExerciseOutcome.h"
#include "exercise/TextView.h"
#include "keyboard/Keyboard.h"

#include <QString>
#include <cstdint>
#include <optional>

// The steps of the main window's key handler for one character byte.
void keyPress(char key);
// Judges ch against the model text: records it, flashes its key, lights the next one, advances
// the line, and at the end of the text shows the results. sinceLastKeyMs times the keystroke for
// the per-key counts.
void processKey(textView& view, char ch, std::optional<std::int32_t> sinceLastKeyMs = {});
// Shows the press of ch on the keyboard for 50 ms, green when correct, red when not.
void flashKey(keyb& keyboard, char ch, bool correct);
// The results box of a finished exercise.
void showResults(const textView& view);
// The outcome handed to the recorder, if any, then the results box, then what the recording
// failed at.
void finishExercise(const textView& view);
ExerciseOutcome outcomeOf(const textView& view);

// The text of the results box.
QString resultsText(std::int32_t typed, std::int32_t errors, std::int32_t elapsedMs);
// The school grade for an effective speed, with its line feed.
QString gradeText(std::int32_t effective);
// A keystroke time for the momentary speed; only the newest 20 are ever needed.
void recordKeystrokeTime(std::int32_t ms);
