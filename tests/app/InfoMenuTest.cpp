// The "Informacje" menu of the main window: instruction, keyboard map and about box beside a
// running exercise.
#include "MainWindowFixture.h"

#include "exercise/ExerciseStart.h"
#include "exercise/TextView.h"
#include "platform/Clock.h"
#include "windows/HelpBoxes.h"
#include "windows/KeyboardMapDialog.h"

#include <QAction>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

namespace {
class InfoMenu : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        setTestClock(100000);
        shownForm();
    }
    void TearDown() override {
        clearTestClock();
        MainWindowFixture::TearDown();
    }

    void type(char c) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key(QChar(c).toUpper().unicode()), Qt::NoModifier,
                       QString(QChar(c)));
        QApplication::sendEvent(form.get(), &down);
    }

    // A running exercise: started and its first key typed.
    void startRunningExercise() {
        startExercise({"abc abc"}, {});
        type('a');
        ASSERT_TRUE(state.running.currentView);
        ASSERT_FALSE(state.running.paused);
        ASSERT_TRUE(form->statisticsTimer->isActive());
    }

    void expectStillRunning(const textView* view, int typed) {
        EXPECT_EQ(state.running.currentView.get(), view);
        EXPECT_EQ(typedCount(*view), typed);
        EXPECT_FALSE(state.running.paused);
        EXPECT_TRUE(form->statisticsTimer->isActive());
        EXPECT_FALSE(form->blinkTimer->isActive());
    }
};

TEST_F(InfoMenu, InstructionAndAboutBoxesLeaveTheExerciseRunning) {
    startRunningExercise();
    const textView* view = state.running.currentView.get();
    clearShownBoxes();

    form->instructionsAction->trigger();
    form->aboutAction->trigger();

    ASSERT_EQ(shownBoxes().size(), 2u);
    EXPECT_EQ(shownBoxes()[0].caption, QStringLiteral("Instrukcja"));
    EXPECT_EQ(shownBoxes()[0].text, instructionText());
    EXPECT_EQ(shownBoxes()[1].caption, QStringLiteral("O Programie..."));
    EXPECT_EQ(shownBoxes()[1].text, aboutText());
    for (const ShownBox& box : shownBoxes())
        EXPECT_EQ(box.flags, 64);
    expectStillRunning(view, 1);
}

TEST_F(InfoMenu, KeyboardMapIsOneDialogBesideTheRunningExercise) {
    startRunningExercise();
    const textView* view = state.running.currentView.get();
    // Not made at start-up: the first click makes it, owned by the main window.
    EXPECT_EQ(keyboardMapDialog, nullptr);

    form->keyboardMapAction->trigger();
    KeyboardMapDialog* map = keyboardMapDialog;
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->parentWidget(), form.get());
    form->keyboardMapAction->trigger();
    EXPECT_EQ(keyboardMapDialog, map);
    EXPECT_TRUE(map->isVisible());
    EXPECT_FALSE(map->isModal());
    int maps = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        maps += qobject_cast<KeyboardMapDialog*>(w) != nullptr;
    EXPECT_EQ(maps, 1);
    EXPECT_TRUE(shownBoxes().empty());
    expectStillRunning(view, 1);

    // Typing goes on in the main window with the map open...
    type('b');
    expectStillRunning(view, 2);

    // ...and after OK has hidden it.
    QTest::mouseClick(map->okButton, Qt::LeftButton);
    EXPECT_FALSE(map->isVisible());
    type('c');
    expectStillRunning(view, 3);

    // The same dialog comes back.
    form->keyboardMapAction->trigger();
    EXPECT_TRUE(map->isVisible());
    EXPECT_EQ(keyboardMapDialog, map);
}
} // namespace
