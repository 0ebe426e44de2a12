// libFuzzer target for the course state's text: any text is either refused or read as a state
// that is written out and read back as the same state; reading never crashes.
#include "FuzzCheck.h"
#include "course/CourseStateText.h"

#include <QString>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto state = courseStateFromText(text, 100);
    if (!state)
        return 0;
    FUZZ_CHECK(state->joinedSteps >= 0 && state->joinedSteps <= 100);
    FUZZ_CHECK(state->practisedMs >= 0);
    for (const auto& [key, stats] : state->keys) {
        FUZZ_CHECK(key > 32 && key != 127);
        FUZZ_CHECK(stats.smoothedAccuracy >= 0 && stats.smoothedAccuracy <= 1);
        FUZZ_CHECK(stats.recent.size() <= KeyStats::keptSamples);
    }
    FUZZ_CHECK(courseStateFromText(courseStateText(*state), 100) == state);
    return 0;
}
