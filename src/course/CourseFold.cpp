/*
 * Turns a key tally into a per-byte lesson record, decides whether a lesson was long and varied
 * enough to count, and adds a counting lesson's figures to the course state's keys. replayCourse
 * rebuilds a state from an empty one by calling advance and then foldLesson for each stored
 * lesson, the same order the live course uses.
 */
#include "course/CourseFold.h"

namespace {
// Space, control characters and DEL are not keys of the course.
bool isCourseByte(std::size_t byte) {
    return byte > 32 && byte != 127;
}
} // namespace

CourseLessonResult courseLessonResult(const KeyTally& tally, std::int64_t endedAtMs,
                                      std::int64_t elapsedMs) {
    CourseLessonResult lesson;
    // All 256 slots are copied, including space and control bytes. Those are filtered only later,
    // when the lesson is folded.
    for (std::size_t b = 0; b < 256; ++b)
        lesson.keys[b] = tally[char(b)];
    lesson.endedAtMs = endedAtMs;
    lesson.elapsedMs = elapsedMs;
    return lesson;
}

bool lessonCounts(const CourseLessonResult& lesson) {
    std::uint64_t typed = 0;
    int distinct = 0;
    for (const KeyCount& count : lesson.keys) {
        // Hits are widened to 64 bits first, so the sum is taken in 64 bits.
        const std::uint64_t n = std::uint64_t(count.hits) + count.misses;
        typed += n;
        // Space and control bytes count here too. For example, 19 letters plus one space makes
        // typed 20, which passes.
        distinct += n > 0;
    }
    return typed >= minLessonCharacters && distinct >= minLessonDistinct;
}

bool foldLesson(CourseState& state, const CourseLessonResult& lesson) {
    if (!lessonCounts(lesson))
        return false;
    for (std::size_t b = 0; b < 256; ++b) {
        const KeyCount& count = lesson.keys[b];
        if (!isCourseByte(b) || count.hits + count.misses == 0)
            continue;
        addKeyLesson(state.keys[std::uint8_t(b)], count.hits, count.misses, count.timed,
                     count.timeMs, lesson.endedAtMs);
    }
    ++state.lessonsDone;
    // A negative elapsed time adds nothing.
    state.practisedMs += std::max<std::int64_t>(lesson.elapsedMs, 0);
    return true;
}

void replayLesson(CourseState& state, const CourseLessonResult& lesson,
                  const std::vector<CourseStep>& steps, const CourseTargets& targets,
                  const CourseKeyChoice& choice) {
    advance(state, steps, targets, choice);
    // The result is ignored, so advance has already run even for a lesson that does not count.
    foldLesson(state, lesson);
}

CourseState replayCourse(CourseLanguage language, std::span<const CourseLessonResult> lessons,
                         const std::vector<CourseStep>& steps, const CourseTargets& targets,
                         const CourseKeyChoice& choice) {
    CourseState state;
    state.language = language;
    for (const CourseLessonResult& lesson : lessons)
        replayLesson(state, lesson, steps, targets, choice);
    return state;
}
