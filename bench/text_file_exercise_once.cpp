// Opens a text file as the "&Texty" command does, on the real main window, and prints the time
// the command took, the peak resident memory, the time of a restart, and how long the line
// advances take while the first 300 lines are typed.
#include "DriverWindow.h"
#include "ProcStatus.h"
#include "app/MainWindow.h"
#include "exercise/ExerciseState.h"
#include "exercise/Keystroke.h"
#include "exercise/Restart.h"
#include "exercise/TextView.h"
#include "generation/TextFileExercise.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    preferOffscreen();
    const std::filesystem::path file = std::filesystem::absolute(argv[1]);
    QApplication app(argc, argv);
    const auto form = showDriverWindow();

    const long startKb = statusKb("VmHWM:");
    auto start = std::chrono::steady_clock::now();
    startTextFileExercise(file);
    QApplication::processEvents();
    const double openMs = msSince(start);
    const long peakKb = statusKb("VmHWM:");
    if (!state.running.currentView) {
        std::fprintf(stderr, "no exercise started\n");
        return 1;
    }

    // Every key right: each line's last key advances to the next pair.
    std::vector<double> advances;
    std::size_t typedLines = 0;
    for (; typedLines < 300 && !state.running.currentView->finished; ++typedLines) {
        for (;;) {
            const textView& view = *state.running.currentView;
            const auto& model = view.lines[std::size_t(view.current) - 1];
            const std::size_t pos = view.lines[std::size_t(view.current)].size();
            const bool last = pos + 1 == model.size();
            const auto t0 = std::chrono::steady_clock::now();
            keyPress(model[pos]);
            QApplication::processEvents();
            if (last) {
                advances.push_back(msSince(t0) * 1000);
                break;
            }
        }
    }

    start = std::chrono::steady_clock::now();
    repeatLesson();
    QApplication::processEvents();
    const double restartMs = msSince(start);

    // A fresh start has one typed line.
    std::printf("lines %zu\nopen_ms %.1f\nstart_rss_kb %ld\nopen_peak_rss_kb %ld\n"
                "restart_ms %.1f\npeak_rss_kb %ld\ntyped_lines %zu\nadvance_median_us %.1f\n"
                "advance_p99_us %.1f\n",
                std::size_t(state.running.currentView->lines.size()) - 1, openMs, startKb, peakKb,
                restartMs, statusKb("VmHWM:"), typedLines, percentile(advances, 0.5),
                percentile(advances, 0.99));
    return 0;
}
