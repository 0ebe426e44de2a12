// Shows the exercise on the main window's panes, status bar, timers and statistics panel.
#pragma once

#include "exercise/ExerciseScreen.h"

class TForm1;

class ExercisePresenter final : public ExerciseScreen {
public:
    explicit ExercisePresenter(TForm1& form) : form_(form) {}

    Canvas& textCanvas() override;
    Canvas& keyboardCanvas() override;
    Canvas& statusCanvas() override;
    void showKeyboardNow() override;
    void runStatisticsTimer(bool on) override;
    void runBlinkTimer(bool on) override;
    void showClearedStatistics(std::optional<std::int32_t> charactersLeft) override;
    void showStatistics(const StatisticsSnapshot& snapshot) override;

private:
    TForm1& form_;
};
