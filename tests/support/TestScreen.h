// The main window's panes, status bar and timers as the exercise sees them, for tests and
// benchmarks.
#pragma once

#include "exercise/ExerciseScreen.h"
#include "exercise/Statistics.h"
#include "platform/PaintBox.h"
#include "platform/StatusBar.h"

#include <QTimer>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

// The statistics shown are recorded as values.
class TestScreen final : public ExerciseScreen {
public:
    QWidget window;
    PaintBox* textPane = new PaintBox(&window);
    PaintBox* keyPane = new PaintBox(&window);
    StatusBar* statusBar = new StatusBar(&window);
    QTimer timer1;
    QTimer timer2;
    // Every snapshot shown since the last clear, and what the last clear showed.
    std::vector<StatisticsSnapshot> shown;
    std::optional<std::optional<std::int32_t>> cleared;
    // Every blank written over "STOP" and its hint, in order.
    std::vector<std::string> wipes;

    TestScreen() {
        window.resize(560, 380);
        textPane->setGeometry(0, 0, 560, 160);
        keyPane->setGeometry(0, 160, 560, 194);
        statusBar->setGeometry(0, 354, 560, 19);
        statusBar->setCanvasFont(QStringLiteral("MS Sans Serif"), 11);
        textPane->setBackground(paneColour);
        textPane->setCanvasFont(QStringLiteral("Courier New"), 13);
        keyPane->setCanvasFont(QStringLiteral("MS Sans Serif"), 11);
        keyPane->setBackground(paneColour);
        timer1.setInterval(statisticsTickMs);
        timer2.setInterval(300);
    }

    Canvas& textCanvas() override { return textPane->canvas(); }
    Canvas& keyboardCanvas() override { return keyPane->canvas(); }
    void showKeyboardNow() override { keyPane->showNow(); }
    void runStatisticsTimer(bool on) override { run(timer1, on); }
    void runBlinkTimer(bool on) override { run(timer2, on); }
    // Writes the blank as the main window does, so that what it wipes can be seen.
    void wipeStatus(const std::string& blank) override {
        wipes.push_back(blank);
        statusBar->canvas().TextOut(2, 3, blank);
    }
    void showClearedStatistics(std::optional<std::int32_t> left) override {
        shown.clear();
        cleared = left;
    }
    void showStatistics(const StatisticsSnapshot& s) override { shown.push_back(s); }

private:
    static void run(QTimer& timer, bool on) {
        if (on && !timer.isActive())
            timer.start();
        else if (!on)
            timer.stop();
    }
};
