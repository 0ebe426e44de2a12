// The pause as the main window's status bar shows it: "STOP" blinking beside its hint, wiped
// when the exercise resumes, and the owner-drawn panel's hint.
#include "MainWindowFixture.h"
#include "exercise/ExerciseStart.h"
#include "platform/Cp1250.h"
#include "platform/StatusBar.h"

namespace {
class PauseOnStatusBar : public MainWindowFixture {
protected:
    // Pixel counts split into red pixels and dark pixels; pixels that are neither, such as the
    // background, are not counted.
    struct Marks {
        int red = 0, dark = 0;
    };
    // Red and dark pixels of the status bar between x0 and x1.
    Marks marks(int x0, int x1) const {
        Marks m;
        const Canvas& canvas = form->exerciseStatusBar->canvas();
        // Only rows 2 to 17 are read.
        for (int y = 2; y < 18; ++y)
            for (int x = x0; x < x1; ++x) {
                const TColor c = canvas.Pixel(x, y);
                const int r = redOf(c), g = greenOf(c), b = blueOf(c);
                // Red means red exceeds both green and blue by more than 60. Dark means all three
                // channels are under 100, and a pixel is never counted as both.
                if (r > g + 60 && r > b + 60)
                    ++m.red;
                else if (r < 100 && g < 100 && b < 100)
                    ++m.dark;
            }
        return m;
    }
    // STOP is drawn starting at x = 28 and the hint at x = 75, so the range from 28 to 75 holds
    // only STOP.
    static constexpr int stopLeft = 28, hintLeft = 75;
    // The hint ends where the status bar's own font measures it. The text is converted to CP1250,
    // with '?' for any character that cannot be mapped, as it is for drawing.
    int hintRight() const {
        return hintLeft +
               form->exerciseStatusBar->canvas().TextWidth(toCp1250(
                   QStringLiteral("-    naciśnij podświetlony klawisz aby kontynuować"), '?'));
    }
};
} // namespace

// startExercise leaves the exercise paused with STOP shown, so the first tick hides STOP, the
// second shows it, and so on. The hint's dark pixels must be present on every tick.
TEST_F(PauseOnStatusBar, StopBlinksEveryOtherTickWithTheHintAlways) {
    MainWindow& f = shownForm();
    startExercise({"abc"}, {});
    ASSERT_TRUE(state.running.stopShown);
    bool expectStop = false;
    for (int tick = 0; tick < 4; ++tick) {
        SCOPED_TRACE(tick);
        f.onBlinkTimer();
        EXPECT_EQ(state.running.stopShown, expectStop);
        if (expectStop)
            EXPECT_GT(marks(stopLeft, hintLeft).red, 20);
        else
            EXPECT_EQ(marks(stopLeft, hintLeft).red, 0);
        EXPECT_GT(marks(hintLeft, hintRight()).dark, 100);
        expectStop = !expectStop;
    }
}

TEST_F(PauseOnStatusBar, ResumingWipesStopAndTheHint) {
    MainWindow& f = shownForm();
    // Two ways to resume a paused exercise: pressing 'a', the first character of "abc", and
    // triggering the auto-stop action.
    const struct {
        const char* how;
        std::function<void()> resume;
    } resumes[] = {
        {"a key",
         [&f] {
             char key = 'a';
             f.onKeyPress(key);
         }},
        {"auto-stop unchecked", [&f] { f.autoStopAction->trigger(); }},
    };
    for (const auto& r : resumes) {
        SCOPED_TRACE(r.how);
        startExercise({"abc"}, {});
        // Two ticks hide and then show STOP again, so red is on the bar before the resume.
        f.onBlinkTimer();
        f.onBlinkTimer();
        ASSERT_GT(marks(stopLeft, hintLeft).red, 0);
        r.resume();
        EXPECT_FALSE(state.running.paused);
        // From x = 2 to the hint's end there must be neither red nor dark, so both STOP and the
        // hint are gone.
        EXPECT_EQ(marks(2, hintRight()).red, 0);
        EXPECT_EQ(marks(2, hintRight()).dark, 0);
    }
}

TEST_F(PauseOnStatusBar, PanelRepaintShowsTheEnglishHintOnlyWhilePaused) {
    MainWindow& f = createForm();
    // The panel is drawn onto the test's own image with the bar's font, so nothing else on the bar
    // can add pixels.
    QImage image(400, 19, QImage::Format_RGB32);
    Canvas canvas(&image);
    canvas.font.qfont = f.exerciseStatusBar->canvas().font.qfont;
    const TRect panel{1, 1, 399, 18};
    const auto darkFrom = [&](int x0) {
        int n = 0;
        for (int y = 0; y < 19; ++y)
            for (int x = x0; x < 400; ++x)
                if (redOf(canvas.Pixel(x, y)) < 100)
                    ++n;
        return n;
    };
    image.fill(Qt::white);
    state.running.paused = true;
    f.onStatusPanelDraw(canvas, panel);
    // While paused, the hint is drawn from 75 pixels into the panel.
    EXPECT_GT(darkFrom(panel.left + 75), 50);
    // Nothing dark appears left of the hint's start.
    EXPECT_EQ(darkFrom(0) - darkFrom(panel.left + 75), 0);

    // On a black image, a white pixel can only come from the draw itself.
    image.fill(Qt::black);
    state.running.paused = false;
    canvas.brush.color = clWhite;
    f.onStatusPanelDraw(canvas, panel);
    // 28 spaces in the brush colour over the start of the hint.
    EXPECT_EQ(canvas.Pixel(panel.left + 80, panel.top + 6), clWhite);
}
