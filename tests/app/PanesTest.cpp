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
    void startView(TForm1& f) {
        Canvas& canvas = f.PaintBox1->canvas();
        const char* const model[] = {"abc def", "ghi"};
        state.currentView =
            createView(std::vector<std::string>(std::begin(model), std::end(model)), canvas,
                       f.PaintBox1->width(), f.PaintBox1->height(), state.keyboard.get());
    }
};

TEST_F(Panes, HidingTheKeyboardGivesItsSpaceToTheTextPane) {
    TForm1& f = shownForm();
    ASSERT_TRUE(state.keyboard);
    const int textHeight = f.PaintBox1->height();
    const int keysHeight = f.Panel3->height();

    f.ViewKeyboard1->trigger();
    EXPECT_FALSE(f.ViewKeyboard1->isChecked());
    EXPECT_FALSE(f.Panel3->isVisible());
    EXPECT_FALSE(f.PaintBox2->isEnabled());
    EXPECT_TRUE(state.keyboard->hidden);
    EXPECT_EQ(f.PaintBox1->height(), textHeight + keysHeight);

    f.ViewKeyboard1->trigger();
    EXPECT_TRUE(f.ViewKeyboard1->isChecked());
    EXPECT_TRUE(f.Panel3->isVisible());
    EXPECT_TRUE(f.PaintBox2->isEnabled());
    EXPECT_FALSE(state.keyboard->hidden);
    EXPECT_EQ(f.PaintBox1->height(), textHeight);
    EXPECT_EQ(f.size(), QSize(760, 569));
    EXPECT_TRUE(shownBoxes().empty());
}

// The pane's own repaint after it is shown again brings the lit keys back.
TEST_F(Panes, ShownAgainTheKeyboardShowsItsLitKeys) {
    TForm1& f = shownForm();
    ASSERT_TRUE(state.keyboard);
    EXPECT_EQ(greenPixels(f.PaintBox2), 0);
    f.ViewKeyboard1Click();
    state.keyboard->lit = true;
    state.keyboard->litChar = std::string(1, 'f');
    f.ViewKeyboard1Click();
    QApplication::processEvents();
    EXPECT_GT(greenPixels(f.PaintBox2), 50);
}

TEST_F(Panes, KeyboardPaneIsPaintedOnEveryRepaint) {
    TForm1& f = shownForm();
    ASSERT_TRUE(state.keyboard);
    const int keys = inkPixels(f.PaintBox2);
    EXPECT_GT(keys, 1000);
    resizeForm(900, 700);
    f.PaintBox2->flushPaint();
    EXPECT_EQ(inkPixels(f.PaintBox2), keys);
}

TEST_F(Panes, ResizeRedrawsTheCurrentExerciseForTheNewPane) {
    TForm1& f = shownForm();
    startView(f);
    resizeForm(900, 700);
    textView& view = *state.currentView;
    EXPECT_EQ(view.paneHeight, f.PaintBox1->height());
    EXPECT_EQ(view.paneWidth, f.PaintBox1->width());
    EXPECT_GT(inkPixels(f.PaintBox1), 0);

    // Hiding the keyboard makes the pane higher; the view follows.
    f.ViewKeyboard1Click();
    EXPECT_EQ(view.paneHeight, f.PaintBox1->height());
    EXPECT_TRUE(shownBoxes().empty());
}

TEST_F(Panes, TextPaneIsEmptyWithoutAnExercise) {
    TForm1& f = shownForm();
    EXPECT_EQ(inkPixels(f.PaintBox1), 0);
    f.PaintBox1Paint();
    f.PaintBox2Paint();
    EXPECT_EQ(inkPixels(f.PaintBox1), 0);
}

} // namespace
