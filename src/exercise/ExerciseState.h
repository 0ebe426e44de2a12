// The program-wide exercise state.
#pragma once

#include "exercise/ExerciseOutcome.h"
#include "exercise/ModelLines.h"
#include "keyboard/Keyboard.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class textView;
class ExerciseScreen;

struct ExerciseState {
    ExerciseState();
    ~ExerciseState();

    std::unique_ptr<textView> currentView;
    std::unique_ptr<keyb> keyboard;
    std::int32_t elapsedMs = 0;
    std::int32_t idleMs = 0;
    bool paused = false;
    std::int32_t autoStopDelayMs = 3000;
    bool autoStopAllowed = true;
    std::vector<std::int32_t> keystrokeTimes;
    // When the statistics step last counted was due, on the clock.
    std::int64_t lastTickMs = 0;
    bool stopShown = true;
    // The lines of the last exercise started, shared with its view: model lines never change.
    std::shared_ptr<const ModelLines> restartLines;
    std::filesystem::path startDir;
    std::filesystem::path keyboardPath;
    std::filesystem::path polDictPath;
    std::filesystem::path angDictPath;
    std::filesystem::path dictionaryPath;
    std::int32_t exerciseLineCount = 6;
    // What the running exercise is, for the history; kept for Ctrl+R.
    ExerciseKind kind;
    // Set while the learner's progress is recorded.
    OutcomeRecorder recordOutcome;

    // Set by the main window for its lifetime.
    ExerciseScreen* screen = nullptr;
};

// The one instance of the program.
extern ExerciseState state;
// Back to the initial values (tests).
void resetExerciseState();
