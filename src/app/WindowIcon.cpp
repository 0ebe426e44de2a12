/*
 * Draws the window icon at run time: rounded key caps are painted in three rows into a transparent
 * pixmap for each of three sizes, and keyboardIcon gathers the pixmaps into one QIcon.
 */
#include "app/WindowIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
// Draws the picture at 32 x 32 units scaled to `size` pixels.
QPixmap keysPicture(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Every coordinate below is in a 32-unit square, so at 16 pixels one unit is half a pixel.
    p.scale(size / 32.0, size / 32.0);
    // Three rows, narrower and flatter towards the back.
    struct Row {
        double y, height, left, right;
        int keys;
    } rows[] = {{4, 7, 7, 25, 4}, {12.5, 8, 4.5, 27.5, 5}, {22, 9, 1, 31, 6}};
    for (const Row& r : rows) {
        const double step = (r.right - r.left) / r.keys;
        for (int k = 0; k < r.keys; ++k) {
            // A cap fills its slot less 0.6 units on each side: in the back row the slot is (25 -
            // 7) / 4 = 4.5 wide, so the cap is 3.3.
            const QRectF cap(r.left + k * step + 0.6, r.y, step - 1.2, r.height);
            QLinearGradient face(cap.topLeft(), cap.bottomLeft());
            face.setColorAt(0, QColor(170, 205, 255));
            face.setColorAt(1, QColor(30, 80, 200));
            p.setPen(QPen(QColor(10, 40, 120), 0.8));
            p.setBrush(face);
            p.drawRoundedRect(cap, 1.5, 1.5);
        }
    }
    return pixmap;
}
} // namespace

QIcon keyboardIcon() {
    QIcon icon;
    for (int size : {16, 32, 64})
        icon.addPixmap(keysPicture(size));
    return icon;
}
