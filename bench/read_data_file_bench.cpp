// Reading the Polish dictionary, the largest data file, as every lesson start does.
#include "datafiles/DataFileReader.h"
#include "datafiles/DataLines.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {
const std::filesystem::path dictionary = KALVO_BINARY_DIR "/Files/polDict";

void BM_ReadDataFile(benchmark::State& state) {
    if (!std::filesystem::exists(dictionary)) {
        state.SkipWithError("build/Files/polDict missing");
        return;
    }
    std::size_t entries = 0;
    for (auto _ : state) {
        // Each iteration reads and splits the whole file anew. .value is the word list taken from
        // the result.
        WordList list = readDataFile(dictionary).value;
        entries = list.size();
        benchmark::DoNotOptimize(list);
    }
    // Taken from the last iteration; every read of the same file should give the same count.
    state.counters["entries"] = double(entries);
    // Throughput in bytes per second, from the file's size on disk times the iterations.
    state.SetBytesProcessed(std::int64_t(state.iterations()) *
                            std::int64_t(std::filesystem::file_size(dictionary)));
}
BENCHMARK(BM_ReadDataFile)->Unit(benchmark::kMillisecond);

// The splitting alone, from a copy of the file already in memory.
void BM_SplitDataLines(benchmark::State& state) {
    std::ifstream in(dictionary, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // A missing file leaves the stream failed and the string empty. An empty file is skipped too.
    if (bytes.empty()) {
        state.SkipWithError("build/Files/polDict missing");
        return;
    }
    for (auto _ : state) {
        // Only the split is timed, without any file input.
        WordList list = splitDataLines(std::string_view(bytes));
        benchmark::DoNotOptimize(list);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_SplitDataLines)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
