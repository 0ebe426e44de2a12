// The course view ("Postęp kursu") of a learner with 2,000 course lessons: its keyboard painted
// in each layer, and the view opened as the main window opens it, from the saved course state
// and from the stored lessons when that state is damaged.
#include "CourseStore.h"
#include "ShippedLayout.h"
#include "course/CourseKeyboard.h"
#include "datafiles/DataFileReader.h"
#include "keyboard/KeyGeometry.h"
#include "windows/CourseWindow.h"
#include "windows/WindowFont.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>

namespace {
constexpr int lessonCount = 2000;
constexpr int viewWidth = 560;
const std::filesystem::path dataFolder = KALVO_BINARY_DIR "/Files";

// Made once for the whole program: the history and the files beside it.
struct CourseRig {
    QTemporaryDir dir;
    keyb keyboard = loadShippedLayout();
    GeneratedCourse course;
    std::filesystem::path damaged;
    CourseOverview overview; // from the saved state

    CourseRig() {
        const FileContents<WordList> ranked = readDataFile(courseFilesIn(dataFolder).rankedPolish);
        if (ranked.notice)
            throw std::runtime_error("no course word list: build the files target");
        course =
            generatedCourse(dir, courseSteps(ranked.value, CourseLanguage::Polish), lessonCount);
        damaged = damagedCourseCopy(course);
        overview =
            CourseSession(courseFilesIn(dataFolder))
                .overview(ProgressStore(course.file), course.learner, CourseLanguage::Polish);
        // Qt's first window and its fonts, paid once before anything is timed.
        CourseWindow first(keyboard, overview);
        first.show();
        QApplication::processEvents();
    }
};

const CourseRig& rig() {
    static const CourseRig made;
    return made;
}

void addCourseCounters(benchmark::State& state, const CourseOverview& overview) {
    int included = 0;
    for (const CourseKeyView& k : overview.keys)
        included += k.mark.included;
    state.counters["lessons"] = overview.lessonsDone;
    state.counters["keys_in"] = included;
    state.counters["focused"] = overview.focused.has_value();
}

void BM_PaintCourseKeyboard(benchmark::State& state) {
    const CourseRig& r = rig();
    int height = 0;
    keyRectangles(r.keyboard, viewWidth,
                  [&](const KeyRect& k) { height = std::max(height, k.bottom + 1); });
    QImage picture(viewWidth, height, QImage::Format_RGB32);
    Canvas canvas(&picture);
    canvas.font.qfont = QFont(keyLabelFontFamily());
    canvas.font.qfont.setPixelSize(formFontPixels);
    const CourseMarks marks = [&r](char c) -> std::optional<CourseKeyMark> {
        const CourseKeyView& k = r.overview.keys[std::uint8_t(c)];
        return k.taught ? std::optional(k.mark) : std::nullopt;
    };
    for (auto _ : state) {
        picture.fill(toQRgb(clWhite));
        paintCourseKeyboard(r.keyboard, canvas, KeyLayer(state.range(0)), marks);
        benchmark::DoNotOptimize(picture.constBits());
    }
    addCourseCounters(state, r.overview);
}
BENCHMARK(BM_PaintCourseKeyboard)
    ->ArgName("layer")
    ->DenseRange(int(KeyLayer::Plain), int(KeyLayer::AltGrShift))
    ->Unit(benchmark::kMillisecond);

// From the menu command to the view on the screen: a session that has read nothing yet (the
// first thing the learner does after the start), the store opened, the figures, the window
// built, shown and painted.
void openCourseView(benchmark::State& state, bool damagedState) {
    const CourseRig& r = rig();
    const std::filesystem::path& file = damagedState ? r.damaged : r.course.file;
    std::optional<CourseWindow> window;
    CourseOverview shown;
    // Where the time goes: the figures (the store read, the course replayed when it must be)
    // and the window.
    std::chrono::duration<double, std::milli> figuresTime{}, windowTime{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CourseSession session(courseFilesIn(dataFolder));
        CourseOverview overview =
            session.overview(ProgressStore(file), r.course.learner, CourseLanguage::Polish);
        shown.lessonsDone = overview.lessonsDone;
        shown.focused = overview.focused;
        shown.keysToCome = overview.keysToCome;
        const auto figured = std::chrono::steady_clock::now();
        window.emplace(r.keyboard, std::move(overview));
        window->show();
        QApplication::processEvents();
        figuresTime += figured - start;
        windowTime += std::chrono::steady_clock::now() - figured;
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["figures_ms"] = figuresTime.count() / double(state.iterations());
    state.counters["window_ms"] = windowTime.count() / double(state.iterations());
    // The rebuilt course must be the one the saved state holds, or the replay measured nothing.
    if (shown.lessonsDone != r.course.state.lessonsDone || shown.focused != r.overview.focused ||
        shown.keysToCome != r.overview.keysToCome)
        state.SkipWithError("the course view does not show the course of the stored lessons");
    addCourseCounters(state, r.overview);
}

void BM_OpenCourseView(benchmark::State& state) {
    openCourseView(state, false);
}
BENCHMARK(BM_OpenCourseView)->Unit(benchmark::kMillisecond);

void BM_OpenCourseViewRebuilt(benchmark::State& state) {
    openCourseView(state, true);
}
BENCHMARK(BM_OpenCourseViewRebuilt)->Unit(benchmark::kMillisecond);
} // namespace
