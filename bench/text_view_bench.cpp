// Drawing the exercise text on the main window's text pane, and the counts read every tick.
#include "exercise/TextView.h"
#include "platform/PaintBox.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// A pane of 18 rows; the view is 20 pairs in, so the pane is full and scrolled.
struct Pane {
    explicit Pane(std::size_t lineCount) {
        box.resize(560, 308);
        box.setCanvasFont(QStringLiteral("Courier New"), 13);
        box.setBackground(paneColour);
        std::vector<std::string> lines;
        for (std::size_t k = 0; k < lineCount; ++k)
            lines.push_back(std::string(59, char('a' + k % 26)) + ".");
        view = createView(std::move(lines), box.canvas(), 560, 308, nullptr);
        for (int k = 0; k < 20; ++k) {
            std::string& typed = view->lines[std::size_t(view->current)];
            typed = view->lines[std::size_t(view->current) - 1];
            typed[std::size_t(k)] = '#';
            view->current += 2;
            view->lines.insert(view->lines.begin() + view->current, std::string());
        }
        view->lines[std::size_t(view->current)] = std::string(30, 'u');
    }
    PaintBox box;
    std::unique_ptr<textView> view;
};

void BM_PaintView(benchmark::State& state) {
    Pane pane(40);
    for (auto _ : state) {
        paintView(*pane.view);
        benchmark::DoNotOptimize(pane.box.canvas().image().constBits());
    }
}
BENCHMARK(BM_PaintView)->Unit(benchmark::kMillisecond);

// What a keystroke draws: the typed line and the cursor.
void BM_KeystrokeRedraw(benchmark::State& state) {
    Pane pane(40);
    paintView(*pane.view);
    for (auto _ : state) {
        drawTypedLine(*pane.view, pane.view->current, cursorRow(*pane.view));
        drawCursor(*pane.view);
        benchmark::DoNotOptimize(pane.box.canvas().image().constBits());
    }
}
BENCHMARK(BM_KeystrokeRedraw)->Unit(benchmark::kMicrosecond);

// The three counts of one statistics tick on a text of a million lines.
void BM_CountsOfALongText(benchmark::State& state) {
    Pane pane(1'000'000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(typedCount(*pane.view));
        benchmark::DoNotOptimize(errorCount(*pane.view));
        benchmark::DoNotOptimize(totalCount(*pane.view));
    }
}
BENCHMARK(BM_CountsOfALongText)->Unit(benchmark::kMillisecond);

} // namespace
