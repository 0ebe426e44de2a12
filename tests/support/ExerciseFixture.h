// The exercise with the panes, status bar and timers of the main window, built for a test.
#pragma once

#include "BoxLog.h"
#include "TestScreen.h"
#include "exercise/ExerciseScreen.h"
#include "exercise/ExerciseStart.h"
#include "exercise/ExerciseState.h"
#include "exercise/Keystroke.h"
#include "exercise/Pause.h"
#include "exercise/Statistics.h"
#include "exercise/TextView.h"
#include "keyboard/KeyGeometry.h"
#include "keyboard/KeyboardPainter.h"
#include "platform/Clock.h"
#include "platform/Guard.h"
#include "platform/PaintBox.h"
#include "platform/StatusBar.h"
#include "platform/StrToFloat.h"

#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class KeyLook { Unlit, Green, Red, Mixed };

inline const char* lookName(KeyLook look) {
    switch (look) {
    case KeyLook::Unlit:
        return "unlit";
    case KeyLook::Green:
        return "green";
    case KeyLook::Red:
        return "red";
    default:
        return "mixed";
    }
}

inline void PrintTo(KeyLook look, std::ostream* os) {
    *os << lookName(look);
}

// The colour family most pixels of a key's face belong to: silver to white, green to lime, or
// maroon to red.
inline KeyLook lookOfKey(const QImage& image, const KeyRect& r) {
    int grey = 0, green = 0, red = 0, all = 0;
    for (int y = r.top + 2; y < r.bottom - 1; ++y)
        for (int x = r.left + 2; x < r.right - 1; ++x) {
            if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
                continue;
            const QRgb p = image.pixel(x, y);
            const int cr = qRed(p), cg = qGreen(p), cb = qBlue(p);
            ++all;
            if (cr == cg && cg == cb && cr >= 192)
                ++grey;
            else if (cr == 0 && cb == 0 && cg >= 128)
                ++green;
            else if (cg == 0 && cb == 0 && cr >= 128)
                ++red;
        }
    if (all == 0)
        return KeyLook::Mixed;
    if (grey * 2 > all)
        return KeyLook::Unlit;
    if (green * 2 > all)
        return KeyLook::Green;
    if (red * 2 > all)
        return KeyLook::Red;
    return KeyLook::Mixed;
}

class ExerciseFixture : public ::testing::Test {
protected:
    TestScreen screen;
    PaintBox* textPane = screen.textPane;
    PaintBox* keyPane = screen.keyPane;
    StatusBar* statusBar = screen.statusBar;
    QTimer& timer1 = screen.timer1;
    QTimer& timer2 = screen.timer2;

    void SetUp() override {
        resetExerciseState();
        clearShownBoxes();
        setTestClock(100000);
        QObject::connect(&timer1, &QTimer::timeout, [] { guard(statisticsTick); });
        QObject::connect(&timer2, &QTimer::timeout, [] { guard(blinkTick); });
        state.hooks.screen = &screen;
        // Notices are recorded as the boxes the main window shows for them.
        state.hooks.notify = [](const Notice& n) {
            shownBoxes().push_back({n.text, n.caption, static_cast<int>(n.icon), false});
        };

        // As the main window repaints its panes.
        textPane->OnPaint = [this] {
            if (state.running.currentView) {
                state.running.currentView->paneWidth = textPane->width();
                paintView(*state.running.currentView);
            }
        };
        keyPane->OnPaint = [this] {
            if (state.running.keyboard)
                paintKeyboard(*state.running.keyboard, keyPane->canvas(), keyboardLook());
        };

        decimalSeparator = ','; // as the main window sets it; the layout file needs it
        state.files.keyboardPath = std::string(KALVO_SOURCE_DIR) + "/Files/myKeyboard";
        loadKeyboard();
    }

    void TearDown() override {
        timer1.stop();
        timer2.stop();
        resetExerciseState();
        clearTestClock();
    }

    // The statistics timer has kept up with the clock so far (as it does at a human pace):
    // the next tick counts one step.
    static void tickerCaughtUp() { state.running.lastTickMs = clockMs(); }
    const StatisticsSnapshot& lastShown() const { return screen.shown.back(); }

    // Every key goes through the main window's steps; the results of the key that finished the
    // exercise, if one did.
    static std::optional<FinishedExercise> type(const std::string& bytes) {
        std::optional<FinishedExercise> finished;
        for (char c : bytes)
            if (auto f = keyPress(c))
                finished = std::move(f);
        return finished;
    }

    textView& view() const { return *state.running.currentView; }
    const std::string& typedLine() const {
        return state.running.currentView->lines.typedLine(
            std::size_t(state.running.currentView->current));
    }

    // The first key whose name or labels are target.
    KeyRect keyRect(const std::string& target) const {
        KeyRect found{nullptr, 0, 0, 0, 0};
        keyRectangles(*state.running.keyboard, keyPane->width(), [&](const KeyRect& r) {
            if (!found.k &&
                (r.k->name == target || r.k->bottomLabel == target || r.k->topLabel == target))
                found = r;
        });
        return found;
    }
    KeyLook keyLook(const std::string& target) const {
        return lookOfKey(keyPane->canvas().image(), keyRect(target));
    }

    struct Ink {
        int green = 0, red = 0, dark = 0;
    };
    // The coloured pixels in the text pane's cell of a column and row of the view.
    Ink inkInCell(int column, int row) const {
        const Canvas& canvas = textPane->canvas();
        const int w = canvas.TextWidth("X"), h = canvas.TextHeight("X");
        const int left = view().leftMargin + column * w, top = view().topMargin + row * h;
        Ink ink;
        for (int y = top; y < top + h; ++y)
            for (int x = left; x < left + w; ++x) {
                const TColor c = canvas.Pixel(x, y);
                const int r = redOf(c), g = greenOf(c), b = blueOf(c);
                if (g > r + 30 && g > b + 30)
                    ++ink.green;
                else if (r > g + 60 && r > b + 60)
                    ++ink.red;
                else if (r < 100 && g < 100 && b < 100)
                    ++ink.dark;
            }
        return ink;
    }
};
