// The pause of an exercise: the blinking "STOP", resuming, and the auto-stop option.
#pragma once

#include "platform/Canvas.h"

#include <string>

// Runs of spaces that wipe "STOP" and the hint off the status bar when the exercise resumes:
// each caller wipes as far as the text it knows may be there.
inline const std::string resumeByKeyBlank(112, ' ');
inline const std::string resumeByOptionBlank(129, ' ');
// What the owner-drawn panel writes over its hint when the exercise runs.
inline const std::string runningPanelBlank(28, ' ');

// One tick of the blink timer while paused.
void timer2Tick();
// Ends a pause; blank is the run of spaces that wipes "STOP" and the hint off the status bar.
void resumeExercise(const std::string& blank);
// The owner-draw handler of the status bar's panel.
void drawStatusPanel(Canvas& canvas, const TRect& panel);
// The auto-stop option clicked, with its check mark as it was before the click; returns the
// new mark.
bool toggleAutoStop(bool wasChecked);
