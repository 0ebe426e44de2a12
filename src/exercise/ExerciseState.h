// The program-wide exercise state, and the controls the exercise flow drives.
#pragma once

#include "keyboard/Keyboard.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class textView;
class PaintBox;
class StatusBar;
class Chart;
class Gauge;
class Notebook;
class QTimer;
class QLabel;
class QAction;

// Handed over by FormCreate, so that nothing below the windows includes a window header.
struct ExerciseControls {
    PaintBox* PaintBox1 = nullptr;
    PaintBox* PaintBox2 = nullptr;
    StatusBar* StatusBar1 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    Chart* Chart1 = nullptr;
    Chart* Chart2 = nullptr;
    Chart* Chart3 = nullptr;
    Gauge* CGauge1 = nullptr;
    Gauge* CGauge2 = nullptr;
    Gauge* CGauge3 = nullptr;
    Gauge* CGauge4 = nullptr;
    Gauge* CGauge5 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QAction* AllowAutoStop1 = nullptr;
};

struct ExerciseState {
    ExerciseState();
    ~ExerciseState();

    std::unique_ptr<textView> currentView;
    std::unique_ptr<keyb> keyboard;
    std::int32_t elapsedMs = 0;
    std::int32_t idleMs = 0;
    bool paused = false;
    std::int32_t autoStopDelayMs = 3000;
    std::vector<std::int32_t> keystrokeTimes;
    bool stopShown = true;
    std::unique_ptr<std::vector<std::string>> restartLines;
    std::filesystem::path startDir;
    std::filesystem::path keyboardPath;
    std::filesystem::path polDictPath;
    std::filesystem::path angDictPath;
    std::filesystem::path dictionaryPath;
    std::int32_t exerciseLineCount = 6;

    ExerciseControls controls;
};

// The one instance of the program.
extern ExerciseState state;
// Back to the initial values (tests).
void resetExerciseState();
