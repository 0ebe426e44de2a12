// The program-wide state: a reset leaves nothing of a test behind, and a model line that cannot
// be typed is reported when the learner reaches it.
#include "ExerciseFixture.h"

#include "exercise/Notices.h"
#include "platform/AppError.h"

TEST(ExerciseStateReset, LeavesEveryGroupAsAFreshOne) {
    state.running.keyboard = std::make_unique<keyb>();
    state.running.elapsedMs = 5000;
    state.running.idleMs = 700;
    state.running.paused = true;
    state.running.keystrokeTimes = {1, 2, 3};
    state.running.lastTickMs = 99;
    state.running.stopShown = false;
    state.running.restartLines = std::make_shared<const ModelLines>(std::vector<std::string>{"a"});
    state.running.kind = {QStringLiteral("Cyfry"), QStringLiteral("polski")};
    state.options = {12000, false, 3, true, true, true};
    state.files = {"start", "layout", "pol", "ang", "pol"};
    state.hooks.recordOutcome = [](const ExerciseOutcome&) { return std::optional<QString>(); };
    state.hooks.notify = [](const Notice&) {};
    TestScreen screen;
    state.hooks.screen = &screen;

    resetExerciseState();
    EXPECT_TRUE(state.running == RunningExercise{});
    EXPECT_TRUE(state.options == ExerciseOptions{});
    EXPECT_TRUE(state.files == ExerciseFiles{});
    EXPECT_EQ(state.hooks.screen, nullptr);
    EXPECT_FALSE(state.hooks.recordOutcome);
    EXPECT_FALSE(state.hooks.notify);
    // The defaults the program starts with.
    EXPECT_EQ(state.options.autoStopDelayMs, 3000);
    EXPECT_TRUE(state.options.autoStopAllowed);
    EXPECT_EQ(state.options.exerciseLineCount, 6);
    // The learner aids are off until chosen.
    EXPECT_FALSE(state.options.errorStopsCursor);
    EXPECT_FALSE(state.options.distinctErrors);
    EXPECT_FALSE(state.options.fingersOnKeyboard);
    EXPECT_TRUE(state.running.stopShown);
}

namespace {
class EmptyExerciseLine : public ExerciseFixture {};

QString errorOfTyping(const std::string& keys) {
    try {
        for (char c : keys)
            keyPress(c);
    } catch (const AppError& e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}
} // namespace

TEST_F(EmptyExerciseLine, IsReportedWhenTheLearnerReachesIt) {
    startExercise({"ab", "", "cd"}, {});
    EXPECT_EQ(errorOfTyping("a"), QStringLiteral("(no error)"));
    EXPECT_EQ(errorOfTyping("b"), QStringLiteral("Pusty wiersz ćwiczenia"));
    // The line typed so far stays, and the exercise does not count as finished.
    EXPECT_FALSE(view().finished);
    EXPECT_EQ(view().lines.typedLine(1), "ab");
}

// What loading a layout found reaches the window in order, before the error that ended it.
TEST(LayoutLoadReport, ShowsEveryNoticeInOrderThenRaisesTheError) {
    resetExerciseState();
    std::vector<Notice> shown;
    state.hooks.notify = [&](const Notice& n) { shown.push_back(n); };
    const Notice info{QStringLiteral("Nieprawidłowy format pliku!"), QStringLiteral("Info"),
                      NoticeIcon::Stop};
    const Notice fatal{info.text, QStringLiteral("Error"), NoticeIcon::Stop};
    LayoutLoad load{
        {info, info, fatal},
        std::make_exception_ptr(AppError(QStringLiteral("Nieprawidłowy format pliku!")))};
    bool raised = false;
    try {
        reportLayoutLoad(load);
    } catch (const AppError&) {
        raised = true;
        // Every notice was out before the error left.
        EXPECT_EQ(shown.size(), 3u);
    }
    EXPECT_TRUE(raised);
    EXPECT_EQ(shown, (std::vector<Notice>{info, info, fatal}));

    shown.clear();
    reportLayoutLoad(LayoutLoad{{info}, nullptr});
    EXPECT_EQ(shown, std::vector<Notice>{info});
    resetExerciseState();
}
