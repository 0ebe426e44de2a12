#include "StatusBar.h"

#include "Guard.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace {
constexpr TColor frameShadow = rgbColour(160, 160, 160);
}

StatusBar::StatusBar(QWidget* parent)
    : QWidget(parent), canvas_(&image_),
      background_(fromQColor(palette().color(QPalette::Window))) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_.brush.color = background_;
    canvas_.onChange = [this] {
        if (!updateQueued_) {
            updateQueued_ = true;
            update();
        }
    };
}

void StatusBar::syncImageSize() {
    const QSize want(std::max(width(), 1), std::max(height(), 1));
    if (image_.size() == want)
        return;
    QImage fresh(want, QImage::Format_RGB32);
    fresh.fill(toQRgb(background_));
    image_ = std::move(fresh);
}

Canvas& StatusBar::canvas() {
    syncImageSize();
    return canvas_;
}

void StatusBar::setPanelWidth(int w) {
    panelWidth_ = std::max(w, 0);
    schedulePaint();
}

TRect StatusBar::panelRect() const {
    return {1, 1, std::min(panelWidth_, width()) - 1, height() - 1};
}

void StatusBar::setBackground(TColor c) {
    background_ = c;
    canvas_.brush.color = c;
    schedulePaint();
}

void StatusBar::setCanvasFont(const QString& family, int pixelSize) {
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setStyleHint(QFont::SansSerif);
    canvas_.font.qfont = f;
}

void StatusBar::schedulePaint() {
    if (paintQueued_)
        return;
    paintQueued_ = true;
    QTimer::singleShot(0, this, [this] { runPaint(); });
}

void StatusBar::drawPanelFrame() {
    const int right = std::min(panelWidth_, width()) - 1;
    const int bottom = height() - 1;
    if (right < 1 || bottom < 1)
        return;
    const std::uint32_t shadow = toQRgb(frameShadow), light = toQRgb(clWhite);
    for (int x = 0; x <= right; ++x) {
        image_.setPixel(x, 0, shadow);
        image_.setPixel(x, bottom, light);
    }
    for (int y = 0; y <= bottom; ++y) {
        image_.setPixel(0, y, shadow);
        image_.setPixel(right, y, light);
    }
}

void StatusBar::runPaint() {
    if (!paintQueued_)
        return;
    paintQueued_ = false;
    syncImageSize();
    image_.fill(toQRgb(background_));
    drawPanelFrame();
    canvas_.brush.color = background_;
    if (OnDrawPanel) {
        const TRect r = panelRect();
        guard([&] { OnDrawPanel(canvas_, r); });
    }
    update();
}

void StatusBar::flushPaint() {
    runPaint();
}

void StatusBar::paintEvent(QPaintEvent* event) {
    updateQueued_ = false;
    QPainter p(this);
    p.drawImage(event->rect(), image_, event->rect());
}

void StatusBar::resizeEvent(QResizeEvent*) {
    syncImageSize();
    schedulePaint();
}

void StatusBar::showEvent(QShowEvent*) {
    schedulePaint();
}
