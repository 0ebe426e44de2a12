/*
 * Checks that PaintBox gets what is drawn on its canvas onto the screen, whether it is repainted
 * on the next event pass or pushed at once with showNow. After each kind of drawing, the grabbed
 * window must equal the canvas image pixel for pixel. Changes far apart must be repainted as
 * separate small regions.
 */
#include "platform/PaintBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// Only the drawn part of a pane is copied to the screen; the screen must still show the whole
// image, including glyphs that reach out of their cells and lines at the edges.
TEST(PaintBox, ScreenShowsEveryDrawingOperation) {
    struct Case {
        const char* name;
        std::function<void(Canvas&)> draw;
    } cases[] = {
        {"text", [](Canvas& c) { c.TextOut(30, 20, "W\xB9_j\xA3g"); }},
        {"cells",
         [](Canvas& c) {
             // Each character goes into its own cell 8 pixels apart, cycling through six
             // characters.
             for (int i = 0; i < 20; ++i)
                 c.TextOut(5 + 8 * i, 40, std::string(1, "Wm\xB9j@_"[i % 6]));
         }},
        {"clear text at the edge",
         [](Canvas& c) {
             c.brush.style = BrushStyle::Clear;
             // Negative and far-right positions put text partly outside the box, so glyphs clipped
             // at the edges are covered too.
             c.TextOut(-3, -4, "\xA3W");
             c.TextOut(195, 90, "W");
             c.brush.style = BrushStyle::Solid;
         }},
        {"fill and frame",
         [](Canvas& c) {
             c.brush.color = clRed;
             c.FillRect({-10, 50, 60, 200});
             c.FrameRect({100, 10, 150, 60});
         }},
        {"lines and pixels",
         [](Canvas& c) {
             c.MoveTo(190, 5);
             c.LineTo(3, 97);
             c.LineTo(3, 3);
             c.SetPixel(199, 99, clTeal);
         }},
        {"a batch",
         [](Canvas& c) {
             // The batch object lives to the end of the lambda, so every line, the pixel and the
             // text are drawn while it exists.
             const CanvasBatch batch(c);
             for (int y = 20; y < 60; ++y) {
                 c.pen.color = TColor(y * 4);
                 c.MoveTo(150, y);
                 c.LineTo(190, y);
             }
             c.SetPixel(2, 98, clRed);
             c.TextOut(60, 70, "Shift");
         }},
    };
    for (bool now : {false, true}) {
        for (const Case& c : cases) {
            QWidget window;
            window.resize(220, 120);
            auto* box = new PaintBox(&window);
            box->setGeometry(10, 10, 200, 100);
            box->setCanvasFont(QStringLiteral("Courier New"), 13);
            box->setBackground(clWhite);
            window.show();
            QApplication::processEvents();
            // Settles the initial paint before drawing, so each case starts from a painted white
            // box.
            box->flushPaint();
            QApplication::processEvents();

            c.draw(box->canvas());
            if (now)
                box->showNow();
            else
                QApplication::processEvents();
            // The grab covers the box's 200×100 area at offset 10,10 in the window, the same size
            // as the canvas image.
            const QImage screen = QGuiApplication::primaryScreen()
                                      ->grabWindow(window.winId(), 10, 10, 200, 100)
                                      .toImage()
                                      .convertToFormat(QImage::Format_RGB32);
            EXPECT_TRUE(screen == box->canvas().image()) << c.name << (now ? " shown now" : "");
        }
    }
}

// Two small changes far apart reach the screen as two small areas, not as the rectangle around
// both, whether shown at once or on the next paint.
TEST(PaintBox, FarApartChangesArePaintedApart) {
    // Collects the region of every paint event the box receives; returning false lets the box
    // still paint as usual.
    struct PaintSpy : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } spy;
    for (bool now : {false, true}) {
        QWidget window;
        window.resize(220, 120);
        auto* box = new PaintBox(&window);
        box->setGeometry(10, 10, 200, 100);
        window.show();
        QApplication::processEvents();
        box->flushPaint();
        QApplication::processEvents();
        box->installEventFilter(&spy);
        // Cleared after the initial paints, so only the two fills below count.
        spy.painted = QRegion();

        Canvas& c = box->canvas();
        c.brush.color = clRed;
        c.FillRect({2, 2, 10, 10});
        c.FillRect({185, 85, 195, 95});
        if (now)
            box->showNow();
        else
            QApplication::processEvents();
        const char* how = now ? "shown now" : "next paint";
        EXPECT_TRUE(spy.painted.contains(QPoint(5, 5))) << how;
        EXPECT_TRUE(spy.painted.contains(QPoint(190, 90))) << how;
        // A point between the two squares must lie outside the painted region, which it would not
        // if the rectangle around both were repainted.
        EXPECT_FALSE(spy.painted.contains(QPoint(100, 50))) << how;
        box->removeEventFilter(&spy);
    }
}

} // namespace
