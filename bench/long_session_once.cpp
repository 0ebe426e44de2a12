// A long session on the real main window (offscreen, on the settable clock): 100,000 keystrokes
// at a learner's pace through exercises repeated with Ctrl+R, with the statistics ticks that
// pace brings. Prints the resident memory after 10,000, 50,000 and 100,000 keystrokes: it must
// stay flat.
#include "DriverWindow.h"
#include "ProcStatus.h"
#include "app/MainWindow.h"
#include "exercise/ExerciseStart.h"
#include "exercise/ExerciseState.h"
#include "exercise/Keystroke.h"
#include "exercise/Restart.h"
#include "exercise/TextView.h"
#include "platform/Clock.h"
#include "platform/Cp1250.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {
constexpr long keystrokes = 100000;
// Time between two keys on top of the 50 ms flash: about 85 ms a key, a fast learner.
constexpr int pauseBetweenKeysMs = 35;
constexpr int tickMs = 400;

std::vector<std::string> lessonLines() {
    const std::string line = toCp1250(
        QStringLiteral("żółw ma łąkę, a kot je miód; źdźbło trawy i ćma nad gęślą jaźnią"), '?');
    return std::vector<std::string>(6, line);
}
} // namespace

int main(int argc, char** argv) {
    preferOffscreen();
    QApplication app(argc, argv);
    const auto form = showDriverWindow();

    startExercise(lessonLines(), {});
    QApplication::processEvents();
    const long startKb = statusKb("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    std::int32_t nextTick = clockMs() + tickMs;
    long exercises = 1;
    for (long n = 1; n <= keystrokes; ++n) {
        const textView& view = *state.running.currentView;
        if (view.finished) {
            repeatLesson();
            ++exercises;
        }
        const textView& typing = *state.running.currentView;
        const std::string_view model = typing.lines[std::size_t(typing.current) - 1];
        const std::size_t pos = typing.lines[std::size_t(typing.current)].size();
        // Mostly right: every 13th key wrong, every 29th a Backspace.
        char key = model[pos];
        if (n % 29 == 0)
            key = '\b';
        else if (n % 13 == 0)
            key = key == 'q' ? 'w' : 'q';
        keyPress(key);
        advanceTestClock(pauseBetweenKeysMs);
        for (; clockMs() >= nextTick; nextTick += tickMs)
            if (form->statisticsTimer->isActive())
                form->onStatisticsTimer();
        QApplication::processEvents();
        if (n == 10000 || n == 50000 || n == keystrokes)
            std::printf("rss_kb_after_%ld %ld\n", n, statusKb("VmRSS:"));
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("start_rss_kb %ld\npeak_rss_kb %ld\nexercises %ld\nseconds %.1f\n", startKb,
                statusKb("VmHWM:"), exercises, seconds);
    return 0;
}
