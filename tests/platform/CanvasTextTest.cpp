/*
 * Compares Canvas::TextOut pixel by pixel with a reference image drawn by QPainter::drawText on a
 * separate image. With a solid brush the reference first fills a box of the text's horizontal
 * advance by the font height at the given point. The text's baseline is the given top plus the
 * font's ascent, and its bytes are turned into display text with fromCp1250ForDisplay. Each check
 * also requires TextWidth to equal horizontalAdvance of the same displayed text.
 */
#include "PaneFont.h"
#include "platform/Canvas.h"
#include "platform/Cp1250.h"

#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Every byte comes out as QPainter::drawText draws it, in the pane fonts, with both brushes.
TEST(Canvas, TextOutDrawsEachByteAsDrawTextDoes) {
    for (const char* family : {"Courier New", "MS Sans Serif"}) {
        // Courier New is set at 13, MS Sans Serif at 11, told apart by the family's first letter.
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
                // Refilled before each draw, so the only pixels not in lime are those TextOut put
                // there; lime differs from both the red ink and the silver background.
                image.fill(toQRgb(clLime));
                canvas.brush.style = style;
                // The y given to TextOut is the top of the text; the reference below puts its
                // baseline at 9 plus the ascent.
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
                // Compares the whole image, so a stray pixel anywhere fails the check, not only
                // one inside the text's box.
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
    // Forty short texts are added after the others, so that texts drawn earlier are pushed out by
    // many others before the second round.
    for (int i = 0; i < 40; ++i)
        texts.push_back("k" + std::to_string(i));
    const QFont fonts[] = {paneFont("Courier New", 13), paneFont("MS Sans Serif", 11)};
    QImage image(420, 30, QImage::Format_RGB32);
    Canvas canvas(&image);
    canvas.font.color = clRed;
    canvas.brush.color = clSilver;
    // The second round draws every text again after it has been drawn once in each font, so the
    // results of earlier calls are checked as well as fresh layouts.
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

} // namespace
