// The learner aids in the options menu: each item sets its own option and the pane it changes is
// drawn anew at once.
#include "MainWindowFixture.h"

#include "exercise/ExerciseStart.h"
#include "exercise/TextView.h"
#include "keyboard/FingerChart.h"
#include "keyboard/KeyGeometry.h"
#include "platform/Clock.h"
#include "platform/PaintBox.h"

#include <QAction>
#include <QKeyEvent>

namespace {

class LearnerAidsMenu : public MainWindowFixture {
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

    void type(const std::string& text) {
        for (char c : text) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key(QChar(c).toUpper().unicode()), Qt::NoModifier,
                           QString(QChar(c)));
            QApplication::sendEvent(form.get(), &down);
        }
    }

    // The top frame of the keyboard pane's key F, in its finger's colour on the chart.
    TColor frameOfF() {
        TColor colour = clBlack;
        keyRectangles(*state.running.keyboard, form->keyboardBox->width(), [&](const KeyRect& r) {
            if (r.k->name == "f")
                colour = form->keyboardBox->canvas().Pixel(r.left + 10, r.top);
        });
        return colour;
    }

    // Grey pixels of the end mark in the cell after the first model line.
    int endMarkPixels() {
        const textView& view = *state.running.currentView;
        const Canvas& canvas = form->textBox->canvas();
        const int w = canvas.TextWidth("X"), h = canvas.TextHeight("X");
        const int left = view.leftMargin + int(view.lines[0].size()) * w;
        int n = 0;
        for (int y = view.topMargin; y < view.topMargin + h; ++y)
            for (int x = left; x < left + w; ++x)
                n += canvas.Pixel(x, y) == clGray;
        return n;
    }
};

TEST_F(LearnerAidsMenu, EachItemTogglesItsOptionAlone) {
    struct Case {
        QAction* MainWindow::*item;
        bool ExerciseOptions::*option;
    } cases[] = {
        {&MainWindow::errorStopsCursorAction, &ExerciseOptions::errorStopsCursor},
        {&MainWindow::distinctErrorsAction, &ExerciseOptions::distinctErrors},
        {&MainWindow::fingersOnKeyboardAction, &ExerciseOptions::fingersOnKeyboard},
    };
    for (const Case& c : cases) {
        QAction* item = (*form).*c.item;
        SCOPED_TRACE(item->objectName().toStdString());
        ASSERT_FALSE(state.options.*c.option);
        item->trigger();
        EXPECT_TRUE(item->isChecked());
        ExerciseOptions expected;
        expected.*c.option = true;
        EXPECT_TRUE(state.options == expected);
        item->trigger();
        EXPECT_FALSE(item->isChecked());
        EXPECT_TRUE(state.options == ExerciseOptions{});
    }
    EXPECT_TRUE(shownBoxes().empty());
}

TEST_F(LearnerAidsMenu, FingersItemRepaintsTheKeyboardAtOnce) {
    ASSERT_EQ(frameOfF(), clSilver);
    form->fingersOnKeyboardAction->trigger();
    EXPECT_EQ(frameOfF(), fingerColour(Finger::LeftIndex));
    form->fingersOnKeyboardAction->trigger();
    EXPECT_EQ(frameOfF(), clSilver);
}

TEST_F(LearnerAidsMenu, DistinctErrorsItemRepaintsTheText) {
    startExercise({"abc", "de"}, {});
    ASSERT_EQ(endMarkPixels(), 0);
    form->distinctErrorsAction->trigger();
    EXPECT_GT(endMarkPixels(), 0);
    form->distinctErrorsAction->trigger();
    EXPECT_EQ(endMarkPixels(), 0);
}

// Typed through the window's key handler, a wrong key with the cursor stopping is one error and
// the line goes on with the right key.
TEST_F(LearnerAidsMenu, StoppingCursorHoldsAWrongKeyTypedIntoTheWindow) {
    form->errorStopsCursorAction->trigger();
    startExercise({"zalali", "x"}, {});
    type("zlalali");
    const textView& view = *state.running.currentView;
    EXPECT_EQ(view.current, 3);
    EXPECT_EQ(view.lines[1], "zalali");
    EXPECT_EQ(errorCount(view), 1);
}

} // namespace
