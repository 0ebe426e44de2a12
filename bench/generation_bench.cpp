// Exercise starts from the Polish dictionary, the largest data file: the work of a menu click
// before the view is drawn.
#include "datafiles/DataFileReader.h"
#include "generation/WordFilter.h"
#include "generation/WordLine.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {
const std::filesystem::path dictionary = KALVO_BINARY_DIR "/Files/polDict";

bool haveDictionary(benchmark::State& state) {
    if (std::filesystem::exists(dictionary))
        return true;
    state.SkipWithError("build/Files/polDict missing");
    return false;
}

void setBytes(benchmark::State& state) {
    state.SetBytesProcessed(std::int64_t(state.iterations()) *
                            std::int64_t(std::filesystem::file_size(dictionary)));
}

// Lesson 1: a few hundred of 4.3 million entries pass.
void BM_Lesson1Lines(benchmark::State& state) {
    if (!haveDictionary(state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(makeWordLines(filterWords("dferjkui", dictionary), 6));
    setBytes(state);
}
BENCHMARK(BM_Lesson1Lines)->Unit(benchmark::kMillisecond);

// Lesson 8's set admits half the dictionary: the filter's slowest case among the lessons.
void BM_Lesson8Filter(benchmark::State& state) {
    if (!haveDictionary(state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            filterWords("dferjkuicvmnasl;tyghqwopb,.zxDFERJKUICVMNASL;TYGHQWOPB,.ZX", dictionary));
    setBytes(state);
}
BENCHMARK(BM_Lesson8Filter)->Unit(benchmark::kMillisecond);

// "&Losowe słowa - j.polski": the whole list, unfiltered.
void BM_RandomPolishWordLines(benchmark::State& state) {
    if (!haveDictionary(state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(makeWordLines(readDataFile(dictionary).value, 12));
    setBytes(state);
}
BENCHMARK(BM_RandomPolishWordLines)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
