// The program-wide exercise state, grouped by concern.
#pragma once

#include "exercise/ExerciseOutcome.h"
#include "exercise/ModelLines.h"
#include "keyboard/Keyboard.h"
#include "platform/Notice.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class textView;
class ExerciseScreen;

// The exercise being typed, its keyboard and its clock.
struct RunningExercise {
    RunningExercise();
    RunningExercise(RunningExercise&&) noexcept;
    RunningExercise& operator=(RunningExercise&&) noexcept;
    ~RunningExercise();
    bool operator==(const RunningExercise&) const = default;

    std::unique_ptr<textView> currentView;
    std::unique_ptr<keyb> keyboard;
    std::int32_t elapsedMs = 0;
    std::int32_t idleMs = 0;
    bool paused = false;
    std::vector<std::int32_t> keystrokeTimes;
    // When the statistics step last counted was due, on the clock.
    std::int64_t lastTickMs = 0;
    bool stopShown = true;
    // The lines of the last exercise started, shared with its view: model lines never change.
    // Set together with its kind (what it is, for the history); both kept for Ctrl+R.
    std::shared_ptr<const ModelLines> restartLines;
    ExerciseKind kind;
};

// What the learner chose in the options menu.
struct ExerciseOptions {
    bool operator==(const ExerciseOptions&) const = default;

    std::int32_t autoStopDelayMs = 3000;
    bool autoStopAllowed = true;
    std::int32_t exerciseLineCount = 6;
    // The learner aids, all off unless chosen.
    // A wrong key is counted but not kept: the cursor waits for the right one.
    bool errorStopsCursor = false;
    // Wrong characters on red cells, and a mark where each model line ends.
    bool distinctErrors = false;
    // Finger colours, home-row marks and the AltGr letters on the keyboard.
    bool fingersOnKeyboard = false;
};

// Where the program's data lives.
struct ExerciseFiles {
    bool operator==(const ExerciseFiles&) const = default;

    std::filesystem::path startDir;
    std::filesystem::path keyboardPath;
    std::filesystem::path polDictPath;
    std::filesystem::path angDictPath;
    std::filesystem::path dictionaryPath;
};

// What the window above plugs in for its lifetime.
struct ExerciseHooks {
    ExerciseScreen* screen = nullptr;
    // Set while the learner's progress is recorded.
    OutcomeRecorder recordOutcome;
    // Shows a notice at once, while the command that found it goes on.
    std::function<void(const Notice&)> notify;
};

struct ExerciseState {
    RunningExercise running;
    ExerciseOptions options;
    ExerciseFiles files;
    ExerciseHooks hooks;
};

// The learner aids in force: a course lesson has them all, whatever the options say, so that
// one slip never sets off a cascade of errors.
struct LearnerAids {
    bool errorStopsCursor = false;
    bool distinctErrors = false;
    bool fingersOnKeyboard = false;
};
LearnerAids learnerAids();

// The one instance of the program.
extern ExerciseState state;
// Back to the initial values (tests).
void resetExerciseState();
