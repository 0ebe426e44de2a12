/*
 * Drawing primitives for a canvas. Each one works out its reach as a wide CanvasArea and writes
 * the pixels inside tracker_.change, which clips that reach and reports it through onChange.
 * Rectangles, lines and single pixels are written straight into the 32-bit scan lines. Only text
 * goes through QPainter, using glyph runs and metrics from glyphs_. MoveTo and LineTo share the
 * current point in penX_ and penY_.
 */
#include "platform/Canvas.h"

#include "platform/Cp1250.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {
using Report = ChangeTracker::Report;

// Ends given wide, as an end one past the rectangle or text may lie beyond the int range.
void hLine(QImage& image, long long x0, long long x1, int y, std::uint32_t rgb) {
    // Both ends are inclusive and are clipped to the row, so a span lying wholly outside the image
    // writes nothing.
    if (y < 0 || y >= image.height())
        return;
    x0 = std::max(x0, 0LL);
    x1 = std::min<long long>(x1, image.width() - 1);
    if (x0 > x1)
        return;
    auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    std::fill(row + x0, row + x1 + 1, rgb);
}
} // namespace

void Canvas::FillRect(const TRect& r) {
    const std::uint32_t rgb = toQRgb(brush.color);
    const CanvasArea reach{r.left, r.top, r.right, r.bottom};
    tracker_.change(reach, Report::Reach, onChange, [&](QImage& image) {
        const int top = std::max(r.top, 0);
        const int bottom = std::min(r.bottom, image.height());
        // Right and bottom are exclusive, so r = {2,3,5,4} fills x 2 to 4 on row 3 only.
        for (int y = top; y < bottom; ++y)
            hLine(image, r.left, r.right - 1LL, y, rgb);
    });
}

void Canvas::FrameRect(const TRect& r) {
    const std::uint32_t rgb = toQRgb(brush.color);
    const CanvasArea reach{r.left, r.top, r.right, r.bottom};
    tracker_.change(reach, Report::Reach, onChange, [&](QImage& image) {
        // An empty rectangle would still get its left side.
        if (r.right <= r.left || r.bottom <= r.top)
            return;
        hLine(image, r.left, r.right - 1, r.top, rgb);
        hLine(image, r.left, r.right - 1, r.bottom - 1, rgb);
        const int top = std::max(r.top, 0);
        const int bottom = std::min(r.bottom, image.height());
        // For a rectangle one pixel wide, both entries name the same column, and it is simply
        // written twice.
        for (int x : {r.left, r.right - 1})
            if (x >= 0 && x < image.width())
                for (int y = top; y < bottom; ++y)
                    image.setPixel(x, y, rgb);
    });
}

void Canvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void Canvas::LineTo(int x, int y) {
    const std::uint32_t rgb = toQRgb(pen.color);
    // The reach takes in both ends, so it is one past the larger coordinate on each axis.
    const CanvasArea reach{std::min(x, penX_), std::min(y, penY_), std::max(x, penX_) + 1LL,
                           std::max(y, penY_) + 1LL};
    tracker_.change(reach, Report::Reach, onChange, [&](QImage& image) {
        // A horizontal line covers the start pixel and leaves out the end pixel in either
        // direction, for example from 5 to 2 it covers 3 to 5.
        if (y == penY_) {
            if (x > penX_)
                hLine(image, penX_, x - 1, y, rgb);
            else if (x < penX_)
                hLine(image, x + 1, penX_, y, rgb);
        } else {
            // Bresenham from the current point, leaving out the end point. Coordinates are
            // clipped per pixel so that a line far outside the image costs only its length
            // inside.
            long long x0 = penX_, y0 = penY_;
            // dy is kept negative so that err = dx + dy and the two e2 tests follow the all-octant
            // form of the line algorithm.
            const long long dx = std::llabs((long long)x - x0), dy = -std::llabs((long long)y - y0);
            const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
            long long err = dx + dy;
            const int w = image.width(), h = image.height();
            if (dx == 0) {
                // Vertical: walk only the rows inside the image.
                if (x0 >= 0 && x0 < w) {
                    // to stops one row before the end: from (5,2) to (5,6) gives sy = 1 and sets
                    // rows 2 to 5.
                    long long from = y0, to = y - sy;
                    if (from > to)
                        std::swap(from, to);
                    from = std::max<long long>(from, 0);
                    to = std::min<long long>(to, h - 1);
                    for (long long yy = from; yy <= to; ++yy)
                        image.setPixel(int(x0), int(yy), rgb);
                }
            } else {
                // The loop ends on reaching the end point without plotting it, which keeps the end
                // point free for the next LineTo.
                while (!(x0 == x && y0 == y)) {
                    if (x0 >= 0 && x0 < w && y0 >= 0 && y0 < h)
                        image.setPixel(int(x0), int(y0), rgb);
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
        // The current point moves inside the draw step, which change runs once and right away.
        penX_ = x;
        penY_ = y;
    });
}

TColor Canvas::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return clBlack;
    return fromQRgb(reinterpret_cast<const std::uint32_t*>(image().constScanLine(y))[x]);
}

void Canvas::SetPixel(int x, int y, TColor c) {
    const CanvasArea reach{x, y, x + 1LL, y + 1LL};
    tracker_.change(reach, Report::Reach, onChange, [&](QImage& image) {
        if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
            reinterpret_cast<std::uint32_t*>(image.scanLine(y))[x] = toQRgb(c);
    });
}

void Canvas::TextOut(int x, int y, const std::string& text) {
    if (text.empty())
        return;
    const QString shown = fromCp1250ForDisplay(text);
    const int advance = glyphs_.advance(font.qfont, text, shown);
    const GlyphCache::LineMetrics m = glyphs_.metrics(font.qfont);
    const QList<QGlyphRun>* glyphs = glyphs_.glyphs(font.qfont, text, shown);
    // Glyphs may spill past their advance and line height, so the reach grows by the overhang on
    // all four sides.
    const long long reach = m.overhang;
    const CanvasArea area{x - reach, y - reach, x + (long long)advance + reach,
                          y + (long long)m.height + reach};
    // Drawing text compares the pixels, so drawing the same text again where it already stands
    // reports no change.
    tracker_.change(area, Report::ChangedPixels, onChange, [&](QImage& image) {
        // A solid brush paints a background of advance by line height behind the text; a clear
        // brush leaves those pixels as they are.
        if (brush.style == BrushStyle::Solid) {
            const std::uint32_t rgb = toQRgb(brush.color);
            const long long bottom = std::min<long long>(y + (long long)m.height, image.height());
            for (int row = std::max(y, 0); row < bottom; ++row)
                hLine(image, x, x + (long long)advance - 1, row, rgb);
        }
        QPainter p(&image);
        p.setPen(toQColor(font.color));
        // With no cached glyph runs, the text is drawn with the font directly; either way the
        // baseline is y plus ascent, so y is the top edge.
        if (glyphs) {
            for (const QGlyphRun& run : *glyphs)
                p.drawGlyphRun(QPointF(x, y + qreal(m.ascent)), run);
        } else {
            p.setFont(font.qfont);
            p.drawText(QPointF(x, y + qreal(m.ascent)), shown);
        }
    });
}

int Canvas::TextWidth(const std::string& text) const {
    return glyphs_.advance(font.qfont, text, fromCp1250ForDisplay(text));
}

// The height comes from the font's line metrics, so every text gives the same value.
int Canvas::TextHeight(const std::string&) const {
    return glyphs_.metrics(font.qfont).height;
}
