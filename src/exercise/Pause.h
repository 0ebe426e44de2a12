// The pause of an exercise: the blinking "STOP", resuming, and the auto-stop option.
#pragma once

#include <string>

// Runs of spaces that wipe "STOP" and the hint off the status bar when the exercise resumes:
// each caller wipes as far as the text it knows may be there.
inline const std::string resumeByKeyBlank(112, ' ');
inline const std::string resumeByOptionBlank(129, ' ');
// What the owner-drawn panel writes over its hint when the exercise runs.
inline const std::string runningPanelBlank(28, ' ');

// What one blink shows on the status bar: "STOP" with its hint, or the hint alone.
struct BlinkView {
    bool stopShown = false;
};

// One tick of the blink timer while paused.
BlinkView blinkTick();
// Ends a pause; blank is the run of spaces that wipes "STOP" and the hint off the status bar.
void resumeExercise(const std::string& blank);
// What the owner-drawn panel of the status bar writes (Windows-1250).
std::string statusPanelText();
// The auto-stop option clicked, with its check mark as it was before the click; returns the
// new mark.
bool toggleAutoStop(bool wasChecked);
