// The pause of an exercise: the blinking "STOP", resuming, and the auto-stop option.
#pragma once

#include "platform/Canvas.h"

#include <string>

// One tick of Timer2 while paused.
void timer2Tick();
// Ends a pause; blank is the run of spaces that wipes "STOP" and the hint off the status bar.
void resumeExercise(const std::string& blank);
// The owner-draw handler of the status bar's panel.
void drawStatusPanel(Canvas& canvas, const TRect& panel);
// The auto-stop option clicked, with its check mark as it was before the click.
void toggleAutoStop(bool wasChecked);
