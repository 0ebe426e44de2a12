// Shows the exercise on the main window's panes, status bar, timers and statistics panel.
#pragma once

#include "exercise/ExerciseScreen.h"
#include "exercise/Keystroke.h"
#include "exercise/Pause.h"
#include "platform/Notice.h"

class MainWindow;

class ExercisePresenter final : public ExerciseScreen {
public:
    explicit ExercisePresenter(MainWindow& form) : form_(form) {}

    Canvas& textCanvas() override;
    Canvas& keyboardCanvas() override;
    void showKeyboardNow() override;
    void runStatisticsTimer(bool on) override;
    void runBlinkTimer(bool on) override;
    void wipeStatus(const std::string& blank) override;
    void showClearedStatistics(std::optional<std::int32_t> charactersLeft) override;
    void showStatistics(const StatisticsSnapshot& snapshot) override;

    // The status bar: one blink of "STOP" and its hint, and the owner-drawn panel.
    void showBlink(const BlinkView& view);
    void drawStatusPanel(Canvas& canvas, const TRect& panel);
    // The results box, then what recording failed at.
    void showFinished(const FinishedExercise& finished);
    // The status bar's word on results that wait for the store; nothing clears it.
    void showStoreWait(const std::optional<QString>& text);
    void showNotice(const Notice& notice);

private:
    MainWindow& form_;
};
