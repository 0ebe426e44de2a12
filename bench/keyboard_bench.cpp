// Painting the shipped keyboard and lighting one character on the main window's pane size.
#include "keyboard/Keyboard.h"
#include "keyboard/KeyboardPainter.h"
#include "keyboard/LayoutFile.h"
#include "platform/PaintBox.h"
#include "platform/StrToFloat.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
struct Pane {
    Pane() {
        decimalSeparator = ',';
        box.resize(531, 194);
        box.setCanvasFont(QStringLiteral("MS Sans Serif"), 11);
        box.setBackground(paneColour);
        kb = std::make_unique<keyb>();
        loadKeyboardLayout(*kb, KALVO_SOURCE_DIR "/Files/myKeyboard");
    }
    PaintBox box;
    std::unique_ptr<keyb> kb;
};

void BM_PaintKeyboard(benchmark::State& state) {
    Pane pane;
    for (auto _ : state) {
        paintKeyboard(*pane.kb, pane.box.canvas());
        benchmark::DoNotOptimize(pane.box.canvas().image().constBits());
    }
}
BENCHMARK(BM_PaintKeyboard)->Unit(benchmark::kMillisecond);

// The shipped layout with a 10 MiB top label on Q: it runs across the row to the pane's edge.
void BM_PaintKeyboardWithHugeLabel(benchmark::State& state) {
    Pane pane;
    for (auto& row : pane.kb->rows)
        for (key& k : row)
            if (k.name == "q")
                k.topLabel.assign(std::size_t(10) << 20, 'W');
    for (auto _ : state) {
        paintKeyboard(*pane.kb, pane.box.canvas());
        benchmark::DoNotOptimize(pane.box.canvas().image().constBits());
    }
}
BENCHMARK(BM_PaintKeyboardWithHugeLabel)->Unit(benchmark::kMillisecond);

// An upper-case Polish letter walks the keys four times: AltGr, Shift twice, the letter.
void BM_LightCapitalPolishLetter(benchmark::State& state) {
    Pane pane;
    const std::string letter = "\xA5"; // Ą
    for (auto _ : state) {
        lightKeys(*pane.kb, pane.box.canvas(), letter, LightMode::Next);
        benchmark::DoNotOptimize(pane.box.canvas().image().constBits());
    }
}
BENCHMARK(BM_LightCapitalPolishLetter)->Unit(benchmark::kMicrosecond);
} // namespace
