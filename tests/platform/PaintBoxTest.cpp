#include "platform/PaintBox.h"
#include "platform/Cp1250.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

QFont paneFont(const char* family, int pixelSize) {
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(pixelSize);
    f.setStyleHint(QString::fromLatin1(family).startsWith(QLatin1String("Courier"))
                       ? QFont::TypeWriter
                       : QFont::SansSerif);
    return f;
}

// Every byte comes out as QPainter::drawText draws it, in the pane fonts, with both brushes.
TEST(Canvas, TextOutDrawsEachByteAsDrawTextDoes) {
    for (const char* family : {"Courier New", "MS Sans Serif"}) {
        const QFont font = paneFont(family, family[0] == 'C' ? 13 : 11);
        QImage image(40, 40, QImage::Format_RGB32);
        Canvas canvas(&image);
        canvas.font.qfont = font;
        canvas.font.color = clRed;
        canvas.brush.color = clSilver;
        const QFontMetrics fm(font);
        for (int b = 0; b < 256; ++b) {
            const std::string text(1, char(b));
            const QString shown = fromCp1250ForDisplay(text);
            for (BrushStyle style : {BrushStyle::Solid, BrushStyle::Clear}) {
                image.fill(toQRgb(clLime));
                canvas.brush.style = style;
                canvas.TextOut(11, 9, text);

                QImage expected(40, 40, QImage::Format_RGB32);
                expected.fill(toQRgb(clLime));
                QPainter p(&expected);
                if (style == BrushStyle::Solid)
                    p.fillRect(11, 9, fm.horizontalAdvance(shown), fm.height(), toQColor(clSilver));
                p.setFont(font);
                p.setPen(toQColor(clRed));
                p.drawText(11, 9 + fm.ascent(), shown);
                p.end();
                EXPECT_TRUE(image == expected) << family << " byte " << b;
                EXPECT_EQ(canvas.TextWidth(text), fm.horizontalAdvance(shown)) << b;
            }
        }
    }
}

// Texts of more than one byte come out as drawText draws them, whether laid out anew, kept from
// an earlier call, pushed out by many other texts, or kept under another font.
TEST(Canvas, TextOutDrawsTextsAsDrawTextDoes) {
    std::vector<std::string> texts = {
        toCp1250(QStringLiteral("-    naciśnij podświetlony klawisz aby kontynuować"), '?'),
        "STOP",
        "Stopped",
        "BackSpace",
        "AVAWTo.fi",
        "  ",
        "a\xAD"
        "b\tc", // a soft hyphen and a Tab, which drawText treats on its own
        std::string(300, 'W'),
    };
    for (int i = 0; i < 40; ++i)
        texts.push_back("k" + std::to_string(i));
    const QFont fonts[] = {paneFont("Courier New", 13), paneFont("MS Sans Serif", 11)};
    QImage image(420, 30, QImage::Format_RGB32);
    Canvas canvas(&image);
    canvas.font.color = clRed;
    canvas.brush.color = clSilver;
    for (int round = 0; round < 2; ++round) {
        for (const QFont& font : fonts) {
            canvas.font.qfont = font;
            const QFontMetrics fm(font);
            for (const std::string& text : texts) {
                const QString shown = fromCp1250ForDisplay(text);
                for (BrushStyle style : {BrushStyle::Solid, BrushStyle::Clear}) {
                    image.fill(toQRgb(clLime));
                    canvas.brush.style = style;
                    canvas.TextOut(7, 5, text);

                    QImage expected(image.size(), QImage::Format_RGB32);
                    expected.fill(toQRgb(clLime));
                    QPainter p(&expected);
                    if (style == BrushStyle::Solid)
                        p.fillRect(7, 5, fm.horizontalAdvance(shown), fm.height(),
                                   toQColor(clSilver));
                    p.setFont(font);
                    p.setPen(toQColor(clRed));
                    p.drawText(7, 5 + fm.ascent(), shown);
                    p.end();
                    EXPECT_TRUE(image == expected) << font.family().toStdString() << " " << text;
                    EXPECT_EQ(canvas.TextWidth(text), fm.horizontalAdvance(shown)) << text;
                }
            }
        }
    }
}

// Inside a batch the widget hears nothing; at the end of the outermost batch it hears once, of
// everything the batch drew; a batch that drew nothing says nothing.
TEST(Canvas, BatchReportsItsOperationsOnceAtTheEnd) {
    QImage image(100, 50, QImage::Format_RGB32);
    Canvas canvas(&image);
    std::vector<QRect> reported;
    canvas.onChange = [&] { reported.push_back(canvas.changedRect()); };
    {
        const CanvasBatch outer(canvas);
        canvas.FillRect({10, 10, 20, 20});
        {
            const CanvasBatch inner(canvas);
            canvas.MoveTo(30, 40);
            canvas.LineTo(60, 40);
        }
        canvas.SetPixel(200, 5, clRed); // outside: changes nothing
        EXPECT_TRUE(reported.empty());
    }
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], QRect(QPoint(10, 10), QPoint(60, 40)));
    { const CanvasBatch nothing(canvas); }
    EXPECT_EQ(reported.size(), 1u);
    canvas.SetPixel(1, 2, clRed);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[1], QRect(1, 2, 1, 1));
}

// A text is reported once, over the pixels it changed: drawn again as it stands it changes
// nothing and is not reported; a line drawn again with one more character reports that
// character; another colour or background is reported.
TEST(Canvas, TextReportsOnlyThePixelsItChanged) {
    QImage image(300, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    Canvas canvas(&image);
    canvas.font.qfont = paneFont("Arial", 13);
    std::vector<QRect> reported;
    canvas.onChange = [&] { reported.push_back(canvas.changedRect()); };
    const std::string hint = "-    naci\x9Cnij pod\x9Cwietlony klawisz";

    canvas.TextOut(75, 3, hint);
    ASSERT_EQ(reported.size(), 1u);
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    EXPECT_EQ(reported[0], ink);
    canvas.TextOut(75, 3, hint);
    EXPECT_EQ(reported.size(), 1u);

    canvas.TextOut(10, 22, "ab");
    canvas.TextOut(10, 22, "abc");
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_GE(reported[2].left(), 10 + canvas.TextWidth("ab") - 2);
    EXPECT_LE(reported[2].right(), 10 + canvas.TextWidth("abc") + 2);

    struct Case {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"other text", [&] { canvas.TextOut(75, 3, "STOP"); }},
        {"other colour", [&] { canvas.font.color = clRed; }},
        {"other background", [&] { canvas.brush.color = clSilver; }},
    };
    for (const Case& c : cases) {
        canvas.TextOut(75, 3, hint);
        const std::size_t before = reported.size();
        c.change();
        canvas.TextOut(75, 3, hint);
        EXPECT_GT(reported.size(), before) << c.name;
    }
}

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
             for (int i = 0; i < 20; ++i)
                 c.TextOut(5 + 8 * i, 40, std::string(1, "Wm\xB9j@_"[i % 6]));
         }},
        {"clear text at the edge",
         [](Canvas& c) {
             c.brush.style = BrushStyle::Clear;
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
            box->flushPaint();
            QApplication::processEvents();

            c.draw(box->canvas());
            if (now)
                box->showNow();
            else
                QApplication::processEvents();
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
        EXPECT_FALSE(spy.painted.contains(QPoint(100, 50))) << how;
        box->removeEventFilter(&spy);
    }
}

} // namespace
