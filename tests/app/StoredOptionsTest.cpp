// The options kept in the history file: with recording on they come back at the next start, the
// ones changed after a start too; with recording off nothing is written.
#include "RecordingFixture.h"
#include "platform/Notebook.h"
#include "platform/Panels.h"

#include <QDir>
#include <functional>

namespace {
class StoredOptions : public RecordingFixture {
protected:
    // Each option's item as the learner clicks it away from its default, and whether the window
    // and the exercise state show that choice.
    struct Option {
        const char* item;
        std::function<bool(const MainWindow&)> chosen;
    };
    const std::vector<Option> options = {
        {"englishDictionaryAction",
         [](const MainWindow& w) {
             return w.englishDictionaryAction->isChecked() &&
                    state.files.dictionaryPath == state.files.angDictPath;
         }},
        {"autoStopAction",
         [](const MainWindow& w) {
             return !w.autoStopAction->isChecked() && !state.options.autoStopAllowed;
         }},
        {"delay8sAction",
         [](const MainWindow& w) {
             return w.delay8sAction->isChecked() && state.options.autoStopDelayMs == 8000;
         }},
        {"showKeyboardAction",
         [](const MainWindow& w) {
             return !w.showKeyboardAction->isChecked() && !w.keyboardPane->isVisible();
         }},
        {"showStatisticsAction",
         [](const MainWindow& w) {
             return !w.showStatisticsAction->isChecked() && !w.statisticsPanel->isVisible();
         }},
        {"speedChartsAction",
         [](const MainWindow& w) {
             return !w.speedChartsAction->isChecked() &&
                    w.overallSpeedBook->activePage() == QStringLiteral("SpeedProgress");
         }},
        {"errorStopsCursorAction",
         [](const MainWindow& w) {
             return w.errorStopsCursorAction->isChecked() && state.options.errorStopsCursor;
         }},
        {"distinctErrorsAction",
         [](const MainWindow& w) {
             return w.distinctErrorsAction->isChecked() && state.options.distinctErrors;
         }},
        {"fingersOnKeyboardAction",
         [](const MainWindow& w) {
             return w.fingersOnKeyboardAction->isChecked() && state.options.fingersOnKeyboard;
         }},
    };

    void expectChosen(const std::vector<bool>& chosen) const {
        for (std::size_t i = 0; i < options.size(); ++i)
            EXPECT_EQ(options[i].chosen(*form), chosen[i]) << options[i].item;
    }
};
} // namespace

TEST_F(StoredOptions, ComeBackAtTheNextStartWhileRecording) {
    shownForm();
    expectChosen({false, false, false, false, false, false, false, false, false});
    // Chosen before recording was on: turning it on keeps it too.
    item(options[0].item)->trigger();
    turnRecordingOn();
    for (std::size_t i = 1; i < options.size(); ++i)
        item(options[i].item)->trigger();
    expectChosen({true, true, true, true, true, true, true, true, true});

    restart();
    EXPECT_TRUE(item("recordProgressAction")->isChecked());
    expectChosen({true, true, true, true, true, true, true, true, true});

    // Changed back after a start, and the start after follows.
    item("polishDictionaryAction")->trigger();
    item("showKeyboardAction")->trigger();
    restart();
    expectChosen({false, true, true, false, true, true, true, true, true});
    EXPECT_TRUE(shownBoxes().empty());
}

TEST_F(StoredOptions, WithRecordingOffNothingIsWritten) {
    shownForm();
    for (const Option& o : options)
        item(o.item)->trigger();
    expectChosen({true, true, true, true, true, true, true, true, true});
    EXPECT_TRUE(QDir(data.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));

    restart();
    expectChosen({false, false, false, false, false, false, false, false, false});
}

// Turned off, recording writes no more options; turned on again, it writes those of the moment.
TEST_F(StoredOptions, OnlyWhileRecordingIsOn) {
    shownForm();
    turnRecordingOn();
    item("recordProgressAction")->trigger();
    ASSERT_FALSE(item("recordProgressAction")->isChecked());
    item(options[1].item)->trigger();
    restart();
    expectChosen({false, false, false, false, false, false, false, false, false});
    EXPECT_FALSE(item("recordProgressAction")->isChecked());

    item(options[2].item)->trigger();
    turnRecordingOn();
    restart();
    expectChosen({false, false, true, false, false, false, false, false, false});
}
