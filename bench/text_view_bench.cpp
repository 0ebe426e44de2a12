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
            std::string& typed = view->lines.typedLine(std::size_t(view->current));
            typed = view->lines[std::size_t(view->current) - 1];
            typed[std::size_t(k)] = '#';
            view->current += 2;
            view->lines.addTypedLine();
        }
        view->lines.typedLine(std::size_t(view->current)) = std::string(30, 'u');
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

// What a line advance does to the view: the next pair gets its typed line, and the pane is
// painted anew. The cost must not grow with the text.
void BM_LineAdvance(benchmark::State& state) {
    Pane pane(std::size_t(state.range(0)));
    textView& view = *pane.view;
    for (auto _ : state) {
        if (std::size_t(view.current) + 1 >= view.lines.size()) {
            state.PauseTiming();
            pane.view->current = 1;
            pane.view->lines = ViewLines(view.lines.sharedModel());
            pane.view->lines.addTypedLine();
            state.ResumeTiming();
        }
        view.current += 2;
        view.lines.addTypedLine();
        paintView(view);
        benchmark::DoNotOptimize(pane.box.canvas().image().constBits());
    }
}
BENCHMARK(BM_LineAdvance)->Arg(1'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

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
