// Opening the history window on a long history: building it, showing it and its first paint.
#include "windows/HistoryWindow.h"

#include <QApplication>
#include <QComboBox>
#include <benchmark/benchmark.h>
#include <optional>

namespace {
// A learner's years: about forty kinds of exercise, a few a day, speeds that wander.
std::vector<ResultRow> history(int count) {
    std::vector<ResultRow> rows;
    rows.reserve(std::size_t(count));
    const QDateTime start(QDate(2021, 1, 4), QTime(17, 0));
    const char* grades[] = {"niedostateczny", "dostateczny", "dobry", "bardzo dobry"};
    for (int k = 0; k < count; ++k) {
        ResultRow row;
        row.id = k + 1;
        row.finishedAt = start.addSecs(qint64(k) * 7 * 3600 + (k * 7919) % 3600);
        row.kind = k % 40 < 30 ? QStringLiteral("Lekcja %1: dferjkui").arg(k % 30 + 1)
                               : QStringLiteral("Losowe słowa - j.polski %1").arg(k % 10);
        row.dictionary = k % 40 < 30 ? QString() : QStringLiteral("polski");
        row.typed = 300 + k % 200;
        row.errors = k % 17;
        row.elapsedMs = 60'000 + (k * 37) % 60'000;
        row.speed = 120 + k / 100 + (k * 53) % 60;
        row.wpm = row.speed / 5;
        row.effective = row.speed - row.errors * 3;
        row.grade = QString::fromUtf8(grades[k % 4]);
        rows.push_back(row);
    }
    return rows;
}

void BM_OpenHistoryWindow(benchmark::State& state) {
    const auto rows = history(int(state.range(0)));
    std::optional<HistoryWindow> window;
    for (auto _ : state) {
        window.emplace(rows);
        window->show();
        // Layout of the chart and the table, and the first paint the learner sees.
        QApplication::processEvents();
        benchmark::DoNotOptimize(window->isVisible());
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenHistoryWindow)->Arg(100)->Arg(10'000)->Unit(benchmark::kMillisecond);

// Choosing an exercise in the filter, and back to all of them.
void BM_FilterHistory(benchmark::State& state) {
    HistoryWindow window(history(int(state.range(0))));
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        window.kindFilter->setCurrentIndex(1);
        window.kindFilter->setCurrentIndex(0);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FilterHistory)->Arg(10'000)->Unit(benchmark::kMillisecond);
} // namespace
