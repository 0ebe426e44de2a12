// The keystroke benchmarks' rig: the real main window, shown offscreen, and a learner typing into
// it. Shared by the benchmarks that time keystrokes under different conditions.
#pragma once

#include "app/MainWindow.h"
#include "exercise/ExerciseStart.h"
#include "exercise/ExerciseState.h"
#include "exercise/Keystroke.h"
#include "exercise/Restart.h"
#include "exercise/TextView.h"
#include "platform/Chart.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The real main window at its smallest size, shown (offscreen), so that every immediate repaint
// really happens. Its timers are cut off: the benchmarks call the ticks themselves.
struct TypingRig {
    std::filesystem::path previousDir = std::filesystem::current_path();
    std::unique_ptr<MainWindow> form;
    Chart* charts[3];

    TypingRig() {
        resetExerciseState();
        setTestClock(0);                        // the 50 ms flash costs nothing
        setBoxRecorder([](const ShownBox&) {}); // the results box must not wait for a click
        std::filesystem::current_path(KALVO_BINARY_DIR); // the program's Files are there
        form = std::make_unique<MainWindow>();
        form->statisticsTimer->disconnect();
        form->blinkTimer->disconnect();
        state.options.autoStopAllowed = false;
        form->resize(760, 555);
        form->show();
        QApplication::processEvents();
        charts[0] = form->overallSpeedChart;
        charts[1] = form->currentSpeedChart;
        charts[2] = form->effectiveSpeedChart;
    }
    ~TypingRig() {
        form.reset();
        std::filesystem::current_path(previousDir);
        resetExerciseState();
        clearTestClock();
        setBoxRecorder({});
    }
    TypingRig(const TypingRig&) = delete;
    TypingRig& operator=(const TypingRig&) = delete;
};

inline std::vector<std::string> sixLines() {
    const std::string line = "ala ma kota a kot ma ale; zaba ma zez i rybe, zolw ma dom.";
    return std::vector<std::string>(6, line);
}

inline double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

inline double mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v)
        sum += x;
    return v.empty() ? 0 : sum / double(v.size());
}

// Types the text as a learner would: mostly right, every 13th key wrong, every 29th a
// Backspace. Each keystroke is timed through the event loop run that follows it, where the
// text pane shows what the keystroke drew. finished runs, untimed, each time the text is done,
// before it starts again. Types into the window of the TypingRig that the caller holds.
inline void typeKeys(benchmark::State& st, const std::vector<std::string>& lines,
                     const std::function<void()>& finished = {}) {
    startExercise(lines, {});
    std::vector<double> all, plain, advance, backspace;
    long n = 0;
    for (auto _ : st) {
        textView& view = *state.running.currentView;
        if (view.finished) {
            st.PauseTiming();
            if (finished)
                finished();
            repeatLesson();
            st.ResumeTiming();
            continue;
        }
        const std::string_view model = view.lines[std::size_t(view.current) - 1];
        const std::size_t pos = view.lines[std::size_t(view.current)].size();
        ++n;
        char key = model[pos];
        if (n % 29 == 0)
            key = '\b';
        else if (n % 13 == 0)
            key = key == 'q' ? 'w' : 'q';
        const int before = view.current;

        const auto t0 = std::chrono::steady_clock::now();
        keyPress(key);
        QApplication::processEvents();
        const auto t1 = std::chrono::steady_clock::now();

        const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
        all.push_back(us);
        if (key == '\b')
            backspace.push_back(us);
        else if (state.running.currentView->current != before ||
                 state.running.currentView->finished)
            advance.push_back(us);
        else
            plain.push_back(us);
    }
    st.counters["median_us"] = percentile(all, 0.5);
    st.counters["p99_us"] = percentile(all, 0.99);
    st.counters["plain_median_us"] = percentile(plain, 0.5);
    st.counters["plain_p99_us"] = percentile(plain, 0.99);
    st.counters["backspace_median_us"] = percentile(backspace, 0.5);
    st.counters["advance_mean_us"] = mean(advance);
    st.counters["advance_p99_us"] = percentile(advance, 0.99);
    st.counters["lines"] = double(lines.size());
}
