// Opening the history window on a long history, from its file as the main window opens it:
// building it, showing it and its first paint; then what the learner does in it. Resident memory
// is reported beside the time: run one size at a time (--benchmark_filter) for figures of its own.
#include "HistoryStore.h"
#include "ProcStatus.h"
#include "windows/HistoryWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <fstream>
#include <malloc.h>
#include <optional>

namespace {
double mb(long kb) {
    return double(kb) / 1024;
}

// With the allocator's free pages given back first, so that what is held shows, not what the
// generated history's writing left behind.
long residentKb() {
    malloc_trim(0);
    return statusKb("VmRSS:");
}

// The peak of resident memory counts again from here: Linux resets it for "5" in clear_refs.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_OpenHistoryWindow(benchmark::State& state) {
    QTemporaryDir dir;
    const auto file = generatedHistory(dir, int(state.range(0)));
    std::optional<HistoryWindow> window;
    // Qt's first window, fonts and chart theme, paid before the baseline.
    window.emplace(std::make_unique<ResultsReader>(generatedHistory(dir, 10)));
    window->show();
    QApplication::processEvents();
    window.reset();
    QApplication::processEvents();
    const long before = residentKb();
    long open = 0;
    for (auto _ : state) {
        window.emplace(std::make_unique<ResultsReader>(file));
        window->show();
        // Layout of the chart and the table, and the first paint the learner sees.
        QApplication::processEvents();
        benchmark::DoNotOptimize(window->isVisible());
        state.PauseTiming();
        open = std::max(open, residentKb());
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rss_before_MB"] = mb(before);
    state.counters["rss_open_MB"] = mb(open);
    state.counters["rss_growth_MB"] = mb(open - before);
}
BENCHMARK(BM_OpenHistoryWindow)->Arg(100)->Arg(10'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

// Choosing an exercise in the filter, and back to all of them.
void BM_FilterHistory(benchmark::State& state) {
    QTemporaryDir dir;
    HistoryWindow window(
        std::make_unique<ResultsReader>(generatedHistory(dir, int(state.range(0)))));
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        window.kindFilter->setCurrentIndex(1);
        window.kindFilter->setCurrentIndex(0);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FilterHistory)->Arg(10'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

// A click on the speed's title, then on the kind's (ordered in Polish), and the repaint.
void BM_SortHistory(benchmark::State& state) {
    QTemporaryDir dir;
    HistoryWindow window(
        std::make_unique<ResultsReader>(generatedHistory(dir, int(state.range(0)))));
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        window.table->sortByColumn(7, Qt::AscendingOrder);
        QApplication::processEvents();
        window.table->sortByColumn(1, Qt::AscendingOrder);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_SortHistory)->Arg(200'000)->Unit(benchmark::kMillisecond);

// Every result written to the CSV file.
void BM_ExportHistory(benchmark::State& state) {
    QTemporaryDir dir;
    HistoryWindow window(
        std::make_unique<ResultsReader>(generatedHistory(dir, int(state.range(0)))));
    const long before = residentKb();
    resetPeak();
    for (auto _ : state)
        window.exportTo(dir.filePath(QStringLiteral("historia.csv")).toStdString());
    // The most the export ever held, beside the open window.
    state.counters["rss_peak_growth_MB"] = mb(statusKb("VmHWM:") - before);
}
BENCHMARK(BM_ExportHistory)->Arg(200'000)->Unit(benchmark::kMillisecond);
} // namespace
