/*
 * Keeps an off-screen image the size of the widget: the canvas draws on it and paintEvent copies
 * it out. A show, resize or invalidate queues one OnPaint run on a zero-delay timer, which refills
 * the image and marks the whole widget dirty. Drawing between runs marks only the canvas's changed
 * rectangle. dirty_ holds what has not yet reached the screen, for showNow.
 */
#include "platform/PaintBox.h"

#include "platform/Guard.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

// image_ is declared before canvas_, so the canvas is handed the address of an image that already
// exists; syncImageSize assigns a new image into that same object, so the address stays valid.
PaintBox::PaintBox(QWidget* parent) : QWidget(parent), canvas_(&image_) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_.onChange = [this] { markDirty(canvas_.changedRect()); };
}

// A keystroke changes a few cells of a pane: only they are copied to the screen, not the
// whole image, and not the rectangle around two keys far apart either.
void PaintBox::markDirty(const QRect& r) {
    if (r.isEmpty())
        return;
    dirty_ += r;
    update(r);
}

void PaintBox::syncImageSize() {
    const QSize want(std::max(width(), 1), std::max(height(), 1));
    if (image_.size() == want)
        return;
    QImage fresh(want, QImage::Format_RGB32);
    fresh.fill(toQRgb(background_));
    image_ = std::move(fresh);
}

Canvas& PaintBox::canvas() {
    syncImageSize();
    return canvas_;
}

void PaintBox::setCanvasFont(const QString& family, int pixelSize) {
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setStyleHint(family.contains(QLatin1String("Courier")) ? QFont::TypeWriter
                                                             : QFont::SansSerif);
    canvas_.font.qfont = f;
}

void PaintBox::schedulePaint() {
    // Further calls before the timer fires are dropped, so several resizes lead to one OnPaint.
    if (paintQueued_)
        return;
    paintQueued_ = true;
    QTimer::singleShot(0, this, [this] { runPaint(); });
}

void PaintBox::runPaint() {
    if (!paintQueued_)
        return;
    paintQueued_ = false;
    syncImageSize();
    image_.fill(toQRgb(background_));
    if (OnPaint)
        guard(OnPaint);
    dirty_ = rect();
    update();
}

void PaintBox::flushPaint() {
    runPaint();
}

void PaintBox::showNow() {
    const QRegion r = dirty_;
    dirty_ = QRegion();
    if (!r.isEmpty())
        repaint(r);
}

void PaintBox::paintEvent(QPaintEvent* event) {
    dirty_ = QRegion();
    QPainter p(this);
    for (const QRect& r : event->region())
        p.drawImage(r, image_, r);
}

void PaintBox::resizeEvent(QResizeEvent*) {
    syncImageSize();
    schedulePaint();
}

void PaintBox::showEvent(QShowEvent*) {
    schedulePaint();
}
