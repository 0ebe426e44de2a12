#include "Canvas.h"

#include "Cp1250.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

void Canvas::hLine(int x0, int x1, int y, std::uint32_t rgb) {
    if (y < 0 || y >= image_->height())
        return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, image_->width() - 1);
    if (x0 > x1)
        return;
    auto* row = reinterpret_cast<std::uint32_t*>(image_->scanLine(y));
    std::fill(row + x0, row + x1 + 1, rgb);
}

void Canvas::FillRect(const TRect& r) {
    const std::uint32_t rgb = toQRgb(brush.color);
    const int top = std::max(r.top, 0), bottom = std::min(r.bottom, image_->height());
    for (int y = top; y < bottom; ++y)
        hLine(r.left, r.right - 1, y, rgb);
    changed();
}

void Canvas::FrameRect(const TRect& r) {
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    const std::uint32_t rgb = toQRgb(brush.color);
    hLine(r.left, r.right - 1, r.top, rgb);
    hLine(r.left, r.right - 1, r.bottom - 1, rgb);
    if (r.left >= 0 && r.left < image_->width())
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, image_->height()); ++y)
            image_->setPixel(r.left, y, rgb);
    if (r.right - 1 >= 0 && r.right - 1 < image_->width())
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, image_->height()); ++y)
            image_->setPixel(r.right - 1, y, rgb);
    changed();
}

void Canvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void Canvas::LineTo(int x, int y) {
    const std::uint32_t rgb = toQRgb(pen.color);
    if (y == penY_) {
        if (x > penX_)
            hLine(penX_, x - 1, y, rgb);
        else if (x < penX_)
            hLine(x + 1, penX_, y, rgb);
    } else {
        // Bresenham from the current point, leaving out the end point. Coordinates are
        // clipped per pixel so that a line far outside the image costs only its length inside.
        long long x0 = penX_, y0 = penY_;
        const long long dx = std::llabs((long long)x - x0), dy = -std::llabs((long long)y - y0);
        const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
        long long err = dx + dy;
        const int w = image_->width(), h = image_->height();
        if (dx == 0) {
            // Vertical: walk only the rows inside the image.
            if (x0 >= 0 && x0 < w) {
                long long from = y0, to = y - sy;
                if (from > to)
                    std::swap(from, to);
                from = std::max<long long>(from, 0);
                to = std::min<long long>(to, h - 1);
                for (long long yy = from; yy <= to; ++yy)
                    image_->setPixel(int(x0), int(yy), rgb);
            }
        } else {
            while (!(x0 == x && y0 == y)) {
                if (x0 >= 0 && x0 < w && y0 >= 0 && y0 < h)
                    image_->setPixel(int(x0), int(y0), rgb);
                const long long e2 = 2 * err;
                if (e2 >= dy) {
                    err += dy;
                    x0 += sx;
                }
                if (e2 <= dx) {
                    err += dx;
                    y0 += sy;
                }
            }
        }
    }
    penX_ = x;
    penY_ = y;
    changed();
}

TColor Canvas::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_->width() || y >= image_->height())
        return clBlack;
    return fromQRgb(reinterpret_cast<const std::uint32_t*>(image_->constScanLine(y))[x]);
}

void Canvas::SetPixel(int x, int y, TColor c) {
    if (x < 0 || y < 0 || x >= image_->width() || y >= image_->height())
        return;
    reinterpret_cast<std::uint32_t*>(image_->scanLine(y))[x] = toQRgb(c);
    changed();
}

void Canvas::TextOut(int x, int y, const std::string& text) {
    if (text.empty())
        return;
    const QString s = fromCp1250ForDisplay(text);
    const QFontMetrics fm(font.qfont);
    if (brush.style == BrushStyle::Solid) {
        const TColor keep = brush.color;
        FillRect({x, y, x + fm.horizontalAdvance(s), y + fm.height()});
        brush.color = keep;
    }
    {
        QPainter p(image_);
        p.setFont(font.qfont);
        p.setPen(toQColor(font.color));
        p.drawText(x, y + fm.ascent(), s);
    }
    changed();
}

int Canvas::TextWidth(const std::string& text) const {
    return QFontMetrics(font.qfont).horizontalAdvance(fromCp1250ForDisplay(text));
}

int Canvas::TextHeight(const std::string&) const { return QFontMetrics(font.qfont).height(); }
