// The course's bookkeeping on every keystroke: one key counted in the exercise's tally, right or
// wrong, with what was typed instead. The "allocations" counter is how many times operator new
// ran inside the timed loop; the key path must never allocate.
#include "AllocationCount.h"
#include "exercise/KeyTally.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {
// A line of Polish in Windows-1250: the expected keys, in the order a learner meets them.
const std::string expectedText = "d\xB3ugi \xBF\xF3\xB3w \x9Cpi pod li\x9C\x63iem, kt\xF3ry "
                                 "spad\xB3 z d\xEA\x62u w jesieni";

enum class Typed { Right, WrongFew, WrongPastCapacity };

// What is typed for the i-th expected key: the key itself, one of two neighbours, or one of three
// times as many different characters as a key keeps, so that the full list is searched and the
// rest counted as misses only.
char typedFor(Typed typed, char expected, std::size_t i) {
    switch (typed) {
    case Typed::Right:
        return expected;
    case Typed::WrongFew:
        return i % 2 ? '#' : '~';
    case Typed::WrongPastCapacity:
        return char('0' + i % (3 * WrongKeys::capacity));
    }
    return expected;
}

void BM_TallyKey(benchmark::State& state, Typed typed) {
    if (!allocationsCounted()) {
        state.SkipWithError("operator new is not counted: AllocationCount.cpp is not linked");
        return;
    }
    auto tally = std::make_unique<KeyTally>();
    std::vector<char> typedKeys;
    for (std::size_t i = 0; i < expectedText.size() * 3 * WrongKeys::capacity; ++i)
        typedKeys.push_back(typedFor(typed, expectedText[i % expectedText.size()], i));
    // Warm-up: every key's list of wrong characters already as full as it gets.
    for (std::size_t i = 0; i < typedKeys.size(); ++i)
        tally->add(expectedText[i % expectedText.size()], typedKeys[i], 180);

    const std::size_t before = allocationCount();
    std::size_t i = 0;
    for (auto _ : state) {
        tally->add(expectedText[i % expectedText.size()], typedKeys[i], 180 + int(i % 7) * 20);
        benchmark::ClobberMemory();
        i = i + 1 == typedKeys.size() ? 0 : i + 1;
    }
    state.counters["allocations"] = double(allocationCount() - before);
    const KeyCount& space = (*tally)[' '];
    state.counters["wrong_kept_for_space"] = double(space.wrong.size());
}
BENCHMARK_CAPTURE(BM_TallyKey, right, Typed::Right);
BENCHMARK_CAPTURE(BM_TallyKey, wrong_few, Typed::WrongFew);
BENCHMARK_CAPTURE(BM_TallyKey, wrong_past_capacity, Typed::WrongPastCapacity);
} // namespace

BENCHMARK_MAIN();
