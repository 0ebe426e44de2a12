#include "platform/StatusBar.h"

#include "platform/PaintBox.h"

#include <QLabel>
#include <algorithm>

namespace {
constexpr TColor frameShadow = rgbColour(160, 160, 160);
// Between the panel's frame and the note.
constexpr int noteGap = 6;
constexpr int noteRightMargin = 6;
} // namespace

StatusBar::StatusBar(QWidget* parent)
    : QWidget(parent), surface_(new PaintBox(this)), note_(new QLabel(this)),
      background_(fromQColor(palette().color(QPalette::Window))) {
    setFocusPolicy(Qt::NoFocus);
    note_->setObjectName(QStringLiteral("note"));
    note_->setFocusPolicy(Qt::NoFocus);
    note_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // At the right end: the left of the same space takes the exercise's own note on the canvas.
    note_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    note_->setContentsMargins(0, 0, noteRightMargin, 0);
    note_->hide();
    surface_->setBackground(background_);
    surface_->OnPaint = [this] { paintPanel(); };
}

// The surface covers the bar, also before a hidden bar has been laid out; the note takes what is
// right of the panel.
void StatusBar::fitSurface() {
    if (surface_->geometry() != rect())
        surface_->setGeometry(rect());
    const int left = panelWidth_ + noteGap;
    const QRect note(left, 0, std::max(width() - left, 0), height());
    if (note_->geometry() != note)
        note_->setGeometry(note);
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
    fitSurface();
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
    QFont font(family);
    font.setPixelSize(pixelSize);
    note_->setFont(font);
}

void StatusBar::setNote(const QString& text) {
    note_->setText(text);
    note_->setVisible(!text.isEmpty());
    fitSurface();
}

QString StatusBar::note() const {
    return note_->text();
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

int StatusBar::noteLeft() const {
    if (note_->text().isEmpty())
        return width();
    return width() - noteRightMargin - note_->fontMetrics().horizontalAdvance(note_->text());
}
