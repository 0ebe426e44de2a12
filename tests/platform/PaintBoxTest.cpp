#include "platform/PaintBox.h"
#include "platform/Cp1250.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <functional>
#include <gtest/gtest.h>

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

} // namespace
