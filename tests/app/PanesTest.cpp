/*
 * Checks the text and keyboard panes under the main window: hiding and showing the keyboard,
 * repainting both paint boxes, and redrawing a running exercise when its pane changes size. The
 * pixel helpers count pixels of a PaintBox's canvas image, greenPixels for pixels where green
 * stands out and inkPixels for pixels that differ from the box background. startView puts a
 * two-line exercise view into the fixture's shared state, so the window's resize handling has
 * something to redraw.
 */
#include "MainWindowFixture.h"
#include "exercise/TextView.h"
#include "keyboard/Keyboard.h"
#include "platform/PaintBox.h"
#include "platform/Panels.h"

#include <QAction>

namespace {

class Panes : public MainWindowFixture {
protected:
    static int greenPixels(PaintBox* box) {
        const QImage& img = box->canvas().image();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                // A pixel counts when its green exceeds both red and blue by more than 40. Grey,
                // white and black pixels therefore never count.
                n += qGreen(p) > qRed(p) + 40 && qGreen(p) > qBlue(p) + 40;
            }
        return n;
    }
    static int inkPixels(PaintBox* box) {
        const QImage& img = box->canvas().image();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += fromQRgb(img.pixel(x, y)) != box->background();
        return n;
    }
    void startView(MainWindow& f) {
        Canvas& canvas = f.textBox->canvas();
        const char* const model[] = {"abc def", "ghi"};
        // The view is sized to the text box as it is now and is tied to the running keyboard.
        state.running.currentView =
            createView(std::vector<std::string>(std::begin(model), std::end(model)), canvas,
                       f.textBox->width(), f.textBox->height(), state.running.keyboard.get());
    }
};

TEST_F(Panes, HidingTheKeyboardGivesItsSpaceToTheTextPane) {
    MainWindow& f = shownForm();
    ASSERT_TRUE(state.running.keyboard);
    const int textHeight = f.textBox->height();
    const int keysHeight = f.keyboardPane->height();

    // Triggering the checkable action toggles it, so this first trigger hides the keyboard.
    f.showKeyboardAction->trigger();
    EXPECT_FALSE(f.showKeyboardAction->isChecked());
    EXPECT_FALSE(f.keyboardPane->isVisible());
    EXPECT_FALSE(f.keyboardBox->isEnabled());
    EXPECT_TRUE(state.running.keyboard->hidden);
    // The text box grows by exactly the keyboard pane's height.
    EXPECT_EQ(f.textBox->height(), textHeight + keysHeight);

    f.showKeyboardAction->trigger();
    EXPECT_TRUE(f.showKeyboardAction->isChecked());
    EXPECT_TRUE(f.keyboardPane->isVisible());
    EXPECT_TRUE(f.keyboardBox->isEnabled());
    EXPECT_FALSE(state.running.keyboard->hidden);
    EXPECT_EQ(f.textBox->height(), textHeight);
    // Hiding and showing the keyboard leaves the window at its first-shown size.
    EXPECT_EQ(f.size(), QSize(760, 569));
    EXPECT_TRUE(shownBoxes().empty());
}

// The pane's own repaint after it is shown again brings the lit keys back.
TEST_F(Panes, ShownAgainTheKeyboardShowsItsLitKeys) {
    MainWindow& f = shownForm();
    ASSERT_TRUE(state.running.keyboard);
    EXPECT_EQ(greenPixels(f.keyboardBox), 0);
    // The first call hides the keyboard. The key is lit while the keyboard is hidden, and the
    // second call shows it again.
    f.onShowKeyboard();
    state.running.keyboard->lit = true;
    state.running.keyboard->litChar = std::string(1, 'f');
    f.onShowKeyboard();
    // Lets the pane's own repaint run; the test calls no paint method itself.
    QApplication::processEvents();
    EXPECT_GT(greenPixels(f.keyboardBox), 50);
}

TEST_F(Panes, KeyboardPaneIsPaintedOnEveryRepaint) {
    MainWindow& f = shownForm();
    ASSERT_TRUE(state.running.keyboard);
    const int keys = inkPixels(f.keyboardBox);
    // More than 1000 differing pixels shows that the keys are drawn at all.
    EXPECT_GT(keys, 1000);
    resizeForm(900, 700);
    f.keyboardBox->flushPaint();
    // After the resize and a flushed paint the count is the same, so a repaint draws the keys
    // again rather than leaving the box blank or drawing them twice.
    EXPECT_EQ(inkPixels(f.keyboardBox), keys);
}

TEST_F(Panes, ResizeRedrawsTheCurrentExerciseForTheNewPane) {
    MainWindow& f = shownForm();
    startView(f);
    resizeForm(900, 700);
    textView& view = *state.running.currentView;
    EXPECT_EQ(view.paneHeight, f.textBox->height());
    EXPECT_EQ(view.paneWidth, f.textBox->width());
    EXPECT_GT(inkPixels(f.textBox), 0);

    // Hiding the keyboard makes the pane higher; the view follows.
    f.onShowKeyboard();
    EXPECT_EQ(view.paneHeight, f.textBox->height());
    EXPECT_TRUE(shownBoxes().empty());
}

TEST_F(Panes, TextPaneIsEmptyWithoutAnExercise) {
    MainWindow& f = shownForm();
    EXPECT_EQ(inkPixels(f.textBox), 0);
    // Calling both paint methods directly with no exercise running still leaves the text box
    // without ink.
    f.paintTextBox();
    f.paintKeyboardBox();
    EXPECT_EQ(inkPixels(f.textBox), 0);
}

} // namespace
