// Shows the exercise on the main window's panes, status bar, timers and statistics panel.
#pragma once

#include "exercise/ExerciseOutcome.h"
#include "exercise/ExerciseScreen.h"
#include "exercise/Keystroke.h"
#include "exercise/Pause.h"
#include "platform/Notice.h"

class MainWindow;

class ExercisePresenter final : public ExerciseScreen {
public:
    explicit ExercisePresenter(MainWindow& window) : window_(window) {}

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
    // A note beside the panel about the exercise running now, such as the keys a drill picked;
    // it stays through pauses, repaints and Ctrl+R, and goes when another exercise begins.
    void showExerciseNote(const QString& note);
    // The results box, then what recording failed at.
    void showFinished(const FinishedExercise& finished);
    // The status bar's word on results that wait for the store; nothing clears it.
    void showStoreWait(const std::optional<QString>& text);
    // Beside it, the class server's state; nothing while no class server is used.
    void showClassSync(const std::optional<QString>& text);
    // The same for a while: news that need not stay (all sent).
    void showClassSyncFor(const QString& text, int ms);
    void showNotice(const Notice& notice);

private:
    void drawNote(Canvas& canvas);

    MainWindow& window_;
    void showStatusNotes();

    std::string note_; // Windows-1250
    std::optional<QString> storeWait_;
    std::optional<QString> classSync_;
    ExerciseKind noteKind_;
};
