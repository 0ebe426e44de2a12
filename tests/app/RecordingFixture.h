// A main window recording into a history file of its own, which a new window (a new start of the
// program) finds again.
#pragma once

#include "MainWindowFixture.h"
#include "exercise/ExerciseStart.h"
#include "platform/Clock.h"
#include "progress/ProgressFile.h"
#include "progress/ProgressStore.h"
#include "progress/ResultJournal.h"

#include <QAction>

class RecordingFixture : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(data.isValid());
        // The program's data folder follows the home folder.
        home = qgetenv("HOME");
        qputenv("HOME", data.path().toLocal8Bit());
        history = defaultProgressFile();
        setTestClock(100000);
    }
    void TearDown() override {
        form.reset();
        qputenv("HOME", home);
        clearTestClock();
        MainWindowFixture::TearDown();
    }

    // The window closed and the program started again, with nothing of the first run in memory.
    MainWindow& restart() {
        form.reset();
        resetExerciseState();
        clearShownBoxes();
        return shownForm();
    }

    QAction* item(const char* name) const {
        QAction* a = form->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_TRUE(a) << name;
        return a;
    }

    void turnRecordingOn() {
        item("recordProgressAction")->trigger();
        ASSERT_TRUE(item("recordProgressAction")->isChecked());
    }

    // A two-key exercise typed through the window's key handler to its end.
    void finishAnExercise() {
        startExercise({"ab"}, {QStringLiteral("Cyfry"), QString()});
        for (char c : {'a', 'b'}) {
            advanceTestClock(200);
            char key = c;
            form->onKeyPress(key);
        }
    }

    std::filesystem::path journal() const { return journalOf(history); }

    // The course's word list beside the layout, where the program looks for it; the same list
    // serves as the dictionary, which not every build makes.
    void copyCourseFiles() {
        const std::filesystem::path ranked =
            std::filesystem::path(KALVO_SOURCE_DIR) / "data" / "course" / "pl-common.txt";
        std::filesystem::create_directories(root / "Files" / "course");
        std::filesystem::copy_file(ranked, root / "Files" / "course" / "pl-common.txt");
        std::filesystem::copy_file(ranked, root / "Files" / "polDict");
    }

    // Every line of the exercise typed right, 150 ms a key.
    void typeTheLesson() {
        const ModelLines& lines = *state.running.restartLines;
        for (std::size_t i = 0; i < lines.size(); ++i)
            for (char c : lines[i]) {
                advanceTestClock(150);
                char key = c;
                form->onKeyPress(key);
            }
    }

    QTemporaryDir data;
    QByteArray home;
    std::filesystem::path history;
};
