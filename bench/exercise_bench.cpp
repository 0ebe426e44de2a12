// One keystroke and one statistics tick, on a six-line exercise and on a 1 MB text.
#include "app/MainWindow.h"
#include "datafiles/TextWrap.h"
#include "exercise/ExerciseStart.h"
#include "exercise/ExerciseState.h"
#include "exercise/Keystroke.h"
#include "exercise/Restart.h"
#include "exercise/Statistics.h"
#include "exercise/TextView.h"
#include "platform/Chart.h"
#include "platform/Clock.h"
#include "platform/Cp1250.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <random>

namespace {
// The real main window at its smallest size, shown (offscreen), so that every immediate repaint
// really happens. Its timers are cut off: the benchmarks call the ticks themselves.
struct Rig {
    std::filesystem::path previousDir = std::filesystem::current_path();
    std::unique_ptr<MainWindow> form;
    Chart* charts[3];

    Rig() {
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
    ~Rig() {
        form.reset();
        std::filesystem::current_path(previousDir);
        resetExerciseState();
        clearTestClock();
        setBoxRecorder({});
    }
};

std::vector<std::string> sixLines() {
    const std::string line = "ala ma kota a kot ma ale; zaba ma zez i rybe, zolw ma dom.";
    return std::vector<std::string>(6, line);
}

// About 1 MB of Polish-looking words, cut as a text file is.
std::vector<std::string> megabyteText() {
    const char* words[] = {"zażółć",         "gęślą", "jaźń",  "ćma", "źdźbło",     "łąka",
                           "Świętokrzyskie", "miód",  "kot",   "i",   "w",          "pszczoła",
                           "Łódź",           "wąż,",  "żółw.", "123", "x = y + 2;", "{}"};
    std::mt19937 random(7);
    QString text;
    while (text.size() < 1 << 20) {
        text += QString::fromUtf8(words[random() % std::size(words)]);
        text += u' ';
    }
    return wrapText(toCp1250(text, '?'), 60);
}

double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

double mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v)
        sum += x;
    return v.empty() ? 0 : sum / double(v.size());
}

// Types the text as a learner would: mostly right, every 13th key wrong, every 29th a
// Backspace. Each keystroke is timed through the event loop run that follows it, where the
// text pane shows what the keystroke drew.
void typeKeys(benchmark::State& st, const std::vector<std::string>& lines) {
    Rig rig;
    startExercise(lines, {});
    std::vector<double> all, plain, advance, backspace;
    long n = 0;
    for (auto _ : st) {
        textView& view = *state.running.currentView;
        if (view.finished) {
            st.PauseTiming();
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

void BM_KeystrokeSixLines(benchmark::State& st) {
    typeKeys(st, sixLines());
}
BENCHMARK(BM_KeystrokeSixLines)->Unit(benchmark::kMicrosecond)->Iterations(5000);

void BM_KeystrokeMegabyteText(benchmark::State& st) {
    typeKeys(st, megabyteText());
}
BENCHMARK(BM_KeystrokeMegabyteText)->Unit(benchmark::kMicrosecond)->Iterations(5000);

// A tick in the middle of a 1 MB text, half of it typed with some errors, the three charts
// holding 4500 points each. With repaint, the event loop run after the tick draws the charts,
// gauges and labels the tick changed.
void timerTick(benchmark::State& st, bool repaint) {
    Rig rig;
    const std::vector<std::string> model = megabyteText();
    startExercise(model, {});
    textView& view = *state.running.currentView;
    const std::size_t half = model.size() / 2;
    std::vector<std::string> typedLines;
    for (std::size_t i = 0; i < half; ++i) {
        std::string typed = model[i];
        typed[typed.size() / 2] = '#';
        if (i + 1 == half)
            typed.resize(typed.size() / 2);
        typedLines.push_back(typed);
    }
    view.lines = ViewLines(view.lines.sharedModel(), std::move(typedLines));
    view.current = int(2 * half - 1);
    for (Chart* chart : rig.charts)
        for (int i = 0; i < 4500; ++i)
            chart->appendValue(i % 350);
    state.running.paused = false;
    state.running.elapsedMs = 3600000;
    QApplication::processEvents();

    for (auto _ : st) {
        statisticsTick();
        if (repaint)
            QApplication::processEvents();
    }
    st.counters["typed"] = typedCount(view);
    st.counters["points"] = rig.charts[0]->pointCount();
}

void BM_Timer1Tick(benchmark::State& st) {
    timerTick(st, false);
}
BENCHMARK(BM_Timer1Tick)->Unit(benchmark::kMicrosecond)->Iterations(500);

void BM_Timer1TickAndRepaint(benchmark::State& st) {
    timerTick(st, true);
}
BENCHMARK(BM_Timer1TickAndRepaint)->Unit(benchmark::kMicrosecond)->Iterations(500);
} // namespace
