// The adaptive course: the next lesson from the full Polish dictionary (the ranked list and the
// dictionary loaded once), loading them, folding a lesson and the course view's figures.
#include "course/CourseFold.h"
#include "course/CourseLesson.h"
#include "course/CourseView.h"
#include "platform/Cp1250.h"
#include "platform/Random.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {
const std::filesystem::path dictionary = KALVO_BINARY_DIR "/Files/polDict";
const std::filesystem::path ranked = KALVO_BINARY_DIR "/Files/course/pl-common.txt";

bool haveFiles(benchmark::State& state) {
    if (std::filesystem::exists(dictionary) && std::filesystem::exists(ranked))
        return true;
    state.SkipWithError("build/Files/polDict or Files/course/pl-common.txt missing");
    return false;
}

const CourseWords& words() {
    static const CourseWords loaded = loadCourseWords(ranked, dictionary).value;
    return loaded;
}

const std::vector<CourseStep>& steps() {
    static const std::vector<CourseStep> all = courseSteps(words().ranked, CourseLanguage::Polish);
    return all;
}

// The course just past the step of `key` (UTF-8), every earlier key at the targets: `key` is
// the focus, with the keys of its stage.
CourseState stateAt(const char* key) {
    const char byte = toCp1250(QString::fromUtf8(key), '?')[0];
    CourseState state;
    for (std::size_t i = 0; i < steps().size(); ++i)
        if (steps()[i].keys.find(byte) != std::string::npos)
            state.joinedSteps = int(i) + 1;
    for (int i = 0; i + 1 < state.joinedSteps; ++i)
        for (char k : steps()[std::size_t(i)].keys)
            for (int lesson = 0; lesson < 30; ++lesson)
                addKeyLesson(state.keys[std::uint8_t(k)], 20, 1, 20, 20 * 300, lesson * 60'000);
    state.lessonsDone = 30;
    return state;
}

void BM_LoadCourseWords(benchmark::State& state) {
    if (!haveFiles(state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(loadCourseWords(ranked, dictionary));
}
BENCHMARK(BM_LoadCourseWords)->Unit(benchmark::kMillisecond);

// The next lesson, six lines, at a point of the course: the first six letters (few common words
// fit, so the dictionary is scanned), a mid-course letter, a capital no common word starts with,
// a digit, a symbol.
void BM_CourseLesson(benchmark::State& state, const char* key) {
    if (!haveFiles(state))
        return;
    const CourseState course = stateAt(key);
    randomSeed(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(makeCourseLesson(course, words(), steps(), {}, {}));
}
BENCHMARK_CAPTURE(BM_CourseLesson, first_six, "z")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CourseLesson, letter_l_stroke, "ł")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CourseLesson, capital_a_ogonek, "Ą")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CourseLesson, digit_5, "5")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CourseLesson, symbol_backslash, "\\")->Unit(benchmark::kMillisecond);

// One lesson of 300 characters over 40 keys folded into a course of 30 lessons.
void BM_FoldLesson(benchmark::State& state) {
    if (!haveFiles(state))
        return;
    const CourseState course = stateAt("ł");
    CourseLessonResult lesson;
    for (char k : includedKeys(course, steps(), {}))
        lesson.keys[std::uint8_t(k)] = {8, 1, 7, 7 * 280, {}};
    lesson.elapsedMs = 60'000;
    for (auto _ : state) {
        CourseState folded = course;
        benchmark::DoNotOptimize(foldLesson(folded, lesson));
    }
}
BENCHMARK(BM_FoldLesson)->Unit(benchmark::kMicrosecond);

// Every key's figures and the forecast, late in the course (all 110 keys with 30 samples).
void BM_CourseFigures(benchmark::State& state) {
    if (!haveFiles(state))
        return;
    const CourseState course = stateAt("`");
    for (auto _ : state)
        benchmark::DoNotOptimize(courseFigures(course, steps(), {}, {}));
}
BENCHMARK(BM_CourseFigures)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
