// The controls of the main window that the exercise flow drives, built for a test.
#pragma once

#include "BoxLog.h"
#include "exercise/ExerciseStart.h"
#include "exercise/ExerciseState.h"
#include "exercise/Keystroke.h"
#include "exercise/Pause.h"
#include "exercise/Statistics.h"
#include "exercise/TextView.h"
#include "keyboard/KeyGeometry.h"
#include "keyboard/KeyboardPainter.h"
#include "platform/Chart.h"
#include "platform/Clock.h"
#include "platform/Gauge.h"
#include "platform/Guard.h"
#include "platform/PaintBox.h"
#include "platform/StatusBar.h"
#include "platform/StrToFloat.h"

#include <QAction>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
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
    QWidget window;
    PaintBox* textPane = new PaintBox(&window);
    PaintBox* keyPane = new PaintBox(&window);
    StatusBar* statusBar = new StatusBar(&window);
    Chart* chart1 = new Chart(&window);
    Chart* chart2 = new Chart(&window);
    Chart* chart3 = new Chart(&window);
    Gauge* gauges[5] = {new Gauge(&window), new Gauge(&window), new Gauge(&window),
                        new Gauge(&window), new Gauge(&window)};
    QLabel* label4 = new QLabel(&window);
    QLabel* label6 = new QLabel(&window);
    QLabel* label10 = new QLabel(&window);
    QLabel* label11 = new QLabel(&window);
    QLabel* label13 = new QLabel(&window);
    QLabel* label14 = new QLabel(&window);
    QTimer timer1;
    QTimer timer2;
    QAction allowAutoStop{QStringLiteral("auto-stop"), nullptr};

    void SetUp() override {
        resetExerciseState();
        clearShownBoxes();
        setTestClock(100000);

        window.resize(560, 380);
        textPane->setGeometry(0, 0, 560, 160);
        keyPane->setGeometry(0, 160, 560, 194);
        statusBar->setGeometry(0, 354, 560, 19);
        statusBar->setCanvasFont(QStringLiteral("MS Sans Serif"), 11);
        textPane->setBackground(paneColour);
        textPane->setCanvasFont(QStringLiteral("Courier New"), 13);
        keyPane->setCanvasFont(QStringLiteral("MS Sans Serif"), 11);
        keyPane->setBackground(paneColour);
        for (Gauge* g : gauges)
            g->setMaxValue(400);
        gauges[0]->setMaxValue(100);
        gauges[4]->setMaxValue(100);
        timer1.setInterval(400);
        timer2.setInterval(300);
        QObject::connect(&timer1, &QTimer::timeout, [] { guard(timer1Tick); });
        QObject::connect(&timer2, &QTimer::timeout, [] { guard(timer2Tick); });
        allowAutoStop.setCheckable(true);
        allowAutoStop.setChecked(true);

        ExerciseControls& c = state.controls;
        c.PaintBox1 = textPane;
        c.PaintBox2 = keyPane;
        c.StatusBar1 = statusBar;
        c.Timer1 = &timer1;
        c.Timer2 = &timer2;
        c.Chart1 = chart1;
        c.Chart2 = chart2;
        c.Chart3 = chart3;
        c.CGauge1 = gauges[0];
        c.CGauge2 = gauges[1];
        c.CGauge3 = gauges[2];
        c.CGauge4 = gauges[3];
        c.CGauge5 = gauges[4];
        c.Label4 = label4;
        c.Label6 = label6;
        c.Label10 = label10;
        c.Label11 = label11;
        c.Label13 = label13;
        c.Label14 = label14;
        c.AllowAutoStop1 = &allowAutoStop;

        // As the main window repaints its panes.
        textPane->OnPaint = [this] {
            if (state.currentView) {
                state.currentView->paneWidth = textPane->width();
                paintView(*state.currentView);
            }
        };
        keyPane->OnPaint = [] {
            if (state.keyboard)
                paintKeyboard(*state.keyboard);
        };

        decimalSeparator = ','; // as the main window sets it; the layout file needs it
        state.keyboardPath = std::string(KALVO_SOURCE_DIR) + "/Files/myKeyboard";
        state.keyboard = std::make_unique<keyb>(keyPane, state.keyboardPath);
    }

    void TearDown() override {
        timer1.stop();
        timer2.stop();
        resetExerciseState();
        clearTestClock();
    }

    // Every key goes through the main window's steps.
    static void type(const std::string& bytes) {
        for (char c : bytes)
            keyPress(c);
    }

    textView& view() const { return *state.currentView; }
    const std::string& typedLine() const {
        return state.currentView->lines[std::size_t(state.currentView->current)];
    }

    // The first key whose name or labels are target.
    KeyRect keyRect(const std::string& target) const {
        KeyRect found{nullptr, 0, 0, 0, 0};
        keyRectangles(*state.keyboard, [&](const KeyRect& r) {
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
