#include "ExerciseFixture.h"

#include "platform/Cp1250.h"

namespace {
class Pause : public ExerciseFixture {
protected:
    struct Marks {
        int red = 0, dark = 0;
    };
    // Red and dark pixels of the status bar between x0 and x1.
    Marks marks(int x0, int x1) {
        Marks m;
        const Canvas& canvas = statusBar->canvas();
        for (int y = 2; y < 18; ++y)
            for (int x = x0; x < x1; ++x) {
                const TColor c = canvas.Pixel(x, y);
                const int r = redOf(c), g = greenOf(c), b = blueOf(c);
                if (r > g + 60 && r > b + 60)
                    ++m.red;
                else if (r < 100 && g < 100 && b < 100)
                    ++m.dark;
            }
        return m;
    }
    static constexpr int stopLeft = 28, hintLeft = 75;
    int hintRight() {
        return hintLeft +
               statusBar->canvas().TextWidth(toCp1250(
                   QStringLiteral("-    naciśnij podświetlony klawisz aby kontynuować"), '?'));
    }
};
} // namespace

TEST_F(Pause, StopBlinksEveryOtherTickWithTheHintAlways) {
    startExercise({"abc"}, {});
    ASSERT_TRUE(state.running.stopShown);
    bool expectStop = false;
    for (int tick = 0; tick < 4; ++tick) {
        SCOPED_TRACE(tick);
        blinkTick();
        EXPECT_EQ(state.running.stopShown, expectStop);
        if (expectStop)
            EXPECT_GT(marks(stopLeft, hintLeft).red, 20);
        else
            EXPECT_EQ(marks(stopLeft, hintLeft).red, 0);
        EXPECT_GT(marks(hintLeft, hintRight()).dark, 100);
        expectStop = !expectStop;
    }
}

TEST_F(Pause, ResumingFromAKeyWipesTheStatusBar) {
    startExercise({"abc"}, {});
    blinkTick();
    blinkTick();
    ASSERT_GT(marks(stopLeft, hintLeft).red, 0);
    type("a");
    EXPECT_FALSE(state.running.paused);
    EXPECT_EQ(marks(2, hintRight()).red, 0);
    EXPECT_EQ(marks(2, hintRight()).dark, 0);
}

TEST_F(Pause, UncheckingAutoStopWhilePausedResumes) {
    startExercise({"abc"}, {});
    blinkTick();
    blinkTick();
    state.running.idleMs = 2400;
    EXPECT_FALSE(toggleAutoStop(true));
    EXPECT_FALSE(state.options.autoStopAllowed);
    EXPECT_FALSE(state.running.paused);
    EXPECT_EQ(state.running.idleMs, 0);
    EXPECT_TRUE(timer1.isActive());
    EXPECT_FALSE(timer2.isActive());
    EXPECT_EQ(marks(2, hintRight()).red, 0);
    EXPECT_EQ(marks(2, hintRight()).dark, 0);

    // The clock runs although no key has been pressed.
    statisticsTick();
    EXPECT_EQ(state.running.elapsedMs, 1000);

    EXPECT_TRUE(toggleAutoStop(false));
    EXPECT_TRUE(state.options.autoStopAllowed);
    EXPECT_FALSE(state.running.paused);
    EXPECT_TRUE(timer1.isActive());
}

TEST_F(Pause, UncheckingWhileRunningOnlyClearsTheMark) {
    startExercise({"abc"}, {});
    type("a");
    state.running.idleMs = 800;
    EXPECT_FALSE(toggleAutoStop(true));
    EXPECT_EQ(state.running.idleMs, 800);
    EXPECT_TRUE(timer1.isActive());

    // Exercises still start paused with the option off.
    startExercise({"abc"}, {});
    EXPECT_TRUE(state.running.paused);
}

TEST_F(Pause, StatusPanelRepaintShowsTheEnglishHintOnlyWhilePaused) {
    QImage image(400, 19, QImage::Format_RGB32);
    Canvas canvas(&image);
    canvas.font.qfont = statusBar->canvas().font.qfont;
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
    drawStatusPanel(canvas, panel);
    EXPECT_GT(darkFrom(panel.left + 75), 50);
    EXPECT_EQ(darkFrom(0) - darkFrom(panel.left + 75), 0);

    image.fill(Qt::black);
    state.running.paused = false;
    canvas.brush.color = clWhite;
    drawStatusPanel(canvas, panel);
    // 28 spaces in the brush colour over the start of the hint.
    EXPECT_EQ(canvas.Pixel(panel.left + 80, panel.top + 6), clWhite);
}
