// What the exercise draws on at once and switches on the window; the main window provides it.
#pragma once

#include "exercise/StatisticsSnapshot.h"
#include "platform/Canvas.h"

#include <string>

class ExerciseScreen {
public:
    // Each canvas covers its pane at the pane's current size.
    virtual Canvas& textCanvas() = 0;
    virtual Canvas& keyboardCanvas() = 0;
    // Puts the keyboard's drawing on screen before the GUI thread blocks for a key flash.
    virtual void showKeyboardNow() = 0;

    // Switching on a running timer does not restart its interval.
    virtual void runStatisticsTimer(bool on) = 0;
    virtual void runBlinkTimer(bool on) = 0;
    // Writes the run of spaces over "STOP" and its hint when the exercise resumes.
    virtual void wipeStatus(const std::string& blank) = 0;

    // The statistics panel back at its start; charactersLeft is shown when there is a text.
    virtual void showClearedStatistics(std::optional<std::int32_t> charactersLeft) = 0;
    virtual void showStatistics(const StatisticsSnapshot& snapshot) = 0;

protected:
    ~ExerciseScreen() = default;
};
