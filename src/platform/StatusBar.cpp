#include "platform/StatusBar.h"

#include "platform/PaintBox.h"

#include <algorithm>

namespace {
constexpr TColor frameShadow = rgbColour(160, 160, 160);
}

StatusBar::StatusBar(QWidget* parent)
    : QWidget(parent), surface_(new PaintBox(this)),
      background_(fromQColor(palette().color(QPalette::Window))) {
    setFocusPolicy(Qt::NoFocus);
    surface_->setBackground(background_);
    surface_->OnPaint = [this] { paintPanel(); };
}

// The surface covers the bar, also before a hidden bar has been laid out.
void StatusBar::fitSurface() {
    if (surface_->geometry() != rect())
        surface_->setGeometry(rect());
}

Canvas& StatusBar::canvas() {
    fitSurface();
    return surface_->canvas();
}

void StatusBar::resizeEvent(QResizeEvent*) {
    fitSurface();
}

void StatusBar::setPanelWidth(int w) {
    panelWidth_ = std::max(w, 0);
    surface_->invalidate();
}

TRect StatusBar::panelRect() const {
    return {1, 1, std::min(panelWidth_, width()) - 1, height() - 1};
}

void StatusBar::setBackground(TColor c) {
    background_ = c;
    surface_->setBackground(c);
    surface_->invalidate();
}

void StatusBar::setCanvasFont(const QString& family, int pixelSize) {
    surface_->setCanvasFont(family, pixelSize);
}

// A lowered frame around the panel, then the owner-drawn contents; the surface has just been
// refilled with the background.
void StatusBar::paintPanel() {
    Canvas& canvas = surface_->canvas();
    const int right = std::min(panelWidth_, width()) - 1;
    const int bottom = height() - 1;
    if (right >= 1 && bottom >= 1) {
        for (int x = 0; x <= right; ++x) {
            canvas.SetPixel(x, 0, frameShadow);
            canvas.SetPixel(x, bottom, clWhite);
        }
        for (int y = 0; y <= bottom; ++y) {
            canvas.SetPixel(0, y, frameShadow);
            canvas.SetPixel(right, y, clWhite);
        }
    }
    canvas.brush.color = background_;
    if (OnDrawPanel)
        OnDrawPanel(canvas, panelRect());
}

void StatusBar::flushPaint() {
    surface_->flushPaint();
}
