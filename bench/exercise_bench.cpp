// One keystroke and one statistics tick, on a six-line exercise and on a 1 MB text.
#include "TypingRig.h"
#include "datafiles/TextWrap.h"
#include "exercise/ExerciseStart.h"
#include "exercise/ExerciseState.h"
#include "exercise/Statistics.h"
#include "exercise/TextView.h"
#include "platform/Chart.h"
#include "platform/Cp1250.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <random>

namespace {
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

void BM_KeystrokeSixLines(benchmark::State& st) {
    TypingRig rig;
    typeKeys(st, sixLines());
}
BENCHMARK(BM_KeystrokeSixLines)->Unit(benchmark::kMicrosecond)->Iterations(5000);

void BM_KeystrokeMegabyteText(benchmark::State& st) {
    TypingRig rig;
    typeKeys(st, megabyteText());
}
BENCHMARK(BM_KeystrokeMegabyteText)->Unit(benchmark::kMicrosecond)->Iterations(5000);

// A tick in the middle of a 1 MB text, half of it typed with some errors, the three charts
// holding 4500 points each. With repaint, the event loop run after the tick draws the charts,
// gauges and labels the tick changed.
void timerTick(benchmark::State& st, bool repaint) {
    TypingRig rig;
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
