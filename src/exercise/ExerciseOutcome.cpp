#include "exercise/ExerciseOutcome.h"

#include "exercise/Statistics.h"

ResultFigures resultFigures(std::int32_t typed, std::int32_t errors, std::int32_t elapsedMs) {
    ResultFigures f;
    f.typed = typed;
    f.errors = errors;
    f.percent = typed == 0 ? 0 : static_cast<std::int32_t>(std::int64_t(errors) * 100 / typed);
    // Finished before the first tick: no time has been counted, so every speed is 0.
    f.speed = charsPerMinute(typed, elapsedMs);
    f.wpm = f.speed / 5;
    f.effective = effectiveCharsPerMinute(typed, errors, elapsedMs);
    return f;
}
