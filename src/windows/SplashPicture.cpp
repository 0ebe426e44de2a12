#include "windows/SplashPicture.h"

#include "windows/PcKeyboard.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <string_view>

namespace {
// The scene is laid out flat, a letter key being 100 units square, and seen in perspective.
constexpr double unit = 100;
constexpr double rimWidth = 40;
const QColor ink(255, 0, 0);

QTransform perspective() {
    const QRectF deck(-rimWidth, -rimWidth, 15 * unit + 2 * rimWidth, 5 * unit + 2 * rimWidth);
    const QPolygonF flat({deck.topLeft(), deck.topRight(), deck.bottomRight(), deck.bottomLeft()});
    const QPolygonF seen({{52, 16}, {248, 16}, {292, 120}, {8, 120}});
    QTransform t;
    QTransform::quadToQuad(flat, seen, t);
    return t;
}

// A finger, thumb or nail: a rounded bar from its tip toward its base.
QPainterPath bar(QPointF tip, QPointF base, double width) {
    const QLineF axis(tip, base);
    QPainterPath p;
    p.addRoundedRect(QRectF(-width / 2, 0, width, axis.length()), width / 2, width / 2);
    return QTransform().translate(tip.x(), tip.y()).rotate(-axis.angle() - 90).map(p);
}

struct Digit {
    double tipX, tipY, baseX, baseY, width;
};

// The left hand; the right one is its mirror image about the gap between F and J.
constexpr Digit fingers[] = {
    {2.2, 2.5, 2.35, 4.6, 0.8},   // little finger on A
    {3.22, 2.35, 3.3, 4.7, 0.88}, // ring finger on S
    {4.25, 2.3, 4.25, 4.7, 0.92}, // middle finger on D
    {5.28, 2.4, 5.15, 4.7, 0.9},  // index finger on F
};
constexpr Digit thumb = {6.4, 4.5, 5.0, 5.9, 0.95}; // on the space bar
constexpr double mirrorSum = 5.25 + 8.25;           // F and J

QPointF at(double x, double y, bool right) {
    return {(right ? mirrorSum - x : x) * unit, y * unit};
}

QPainterPath hand(bool right) {
    QPainterPath outline;
    for (const Digit& d : fingers)
        outline = outline.united(
            bar(at(d.tipX, d.tipY, right), at(d.baseX, d.baseY, right), d.width * unit));
    outline = outline.united(bar(at(thumb.tipX, thumb.tipY, right),
                                 at(thumb.baseX, thumb.baseY, right), thumb.width * unit));
    // The back of the hand, from the knuckles to the wrist.
    QPainterPath palm;
    palm.moveTo(at(1.85, 4.25, right));
    palm.cubicTo(at(2.3, 3.85, right), at(5.2, 3.85, right), at(5.72, 4.2, right));
    palm.cubicTo(at(5.85, 4.7, right), at(5.7, 5.3, right), at(5.35, 6.0, right));
    palm.cubicTo(at(5.1, 6.6, right), at(5.0, 7.2, right), at(5.0, 7.8, right));
    palm.lineTo(at(2.6, 7.8, right));
    palm.cubicTo(at(2.5, 6.8, right), at(1.55, 5.6, right), at(1.85, 4.25, right));
    palm.closeSubpath();
    return outline.united(palm).simplified();
}

// Nails at the finger and thumb tips.
QPainterPath nails(bool right) {
    QPainterPath p;
    const auto nail = [&](const Digit& d, double width) {
        const QPointF tip = at(d.tipX, d.tipY, right), base = at(d.baseX, d.baseY, right);
        const QPointF along = (base - tip) / QLineF(tip, base).length();
        const double w = d.width * unit;
        p.addPath(bar(tip + along * (0.12 * w), tip + along * (0.75 * w), width * w));
    };
    for (const Digit& d : fingers)
        nail(d, 0.5);
    nail(thumb, 0.42);
    return p;
}

void drawKeyboard(QPainter& p) {
    p.drawRoundedRect(
        QRectF(-rimWidth, -rimWidth, 15 * unit + 2 * rimWidth, 5 * unit + 2 * rimWidth), rimWidth,
        rimWidth);
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPixelSize(int(unit * 0.42));
    p.setFont(font);
    for (int row = 0; row < pcKeyboardRowCount; ++row) {
        double x = 0;
        for (const PcKey& k : pcKeyboardRow(row)) {
            const double w = k.quarters * unit / 4;
            const QRectF cap(x + 7, row * unit + 7, w - 14, unit - 14);
            p.drawRoundedRect(cap, 14, 14);
            // Letters only: longer names would be too small to read.
            if (std::string_view(k.top).size() == 1 && std::string_view(k.bottom).empty())
                p.drawText(cap.adjusted(14, 8, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                           QString::fromLatin1(k.top));
            x += w;
        }
    }
}
} // namespace

QImage splashPicture() {
    QImage image(splashPictureWidth, splashPictureHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(perspective());
    QPen pen(ink, 1.2);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    drawKeyboard(p);
    pen.setWidthF(1.5);
    p.setPen(pen);
    for (bool right : {false, true}) {
        p.setBrush(Qt::white);
        p.drawPath(hand(right));
        p.setBrush(Qt::NoBrush);
        p.drawPath(nails(right));
    }
    return image;
}
