#include "platform/Canvas.h"

#include "platform/Cp1250.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cstdlib>
#include <utility>

// Right and bottom exclusive; clipped to the image first, as the corners may be far outside it.
namespace {
// The smallest rectangle holding every pixel of `area` in `image` that differs from `before`,
// the area's rows as they were.
QRect differingPixels(const std::vector<std::uint32_t>& before, const QImage& image,
                      const QRect& area) {
    const int w = area.width();
    int left = w, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < area.height(); ++y) {
        const std::uint32_t* a = before.data() + std::size_t(y) * std::size_t(w);
        const std::uint32_t* b =
            reinterpret_cast<const std::uint32_t*>(image.constScanLine(area.top() + y)) +
            area.left();
        int first = 0;
        while (first < w && a[first] == b[first])
            ++first;
        if (first == w)
            continue;
        int last = w - 1;
        while (a[last] == b[last])
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = top < 0 ? y : top;
        bottom = y;
    }
    if (top < 0)
        return {};
    return QRect(area.left() + left, area.top() + top, right - left + 1, bottom - top + 1);
}
} // namespace

QRect Canvas::clipped(long long left, long long top, long long right, long long bottom) const {
    left = std::max(left, 0LL);
    top = std::max(top, 0LL);
    right = std::min<long long>(right, image_->width());
    bottom = std::min<long long>(bottom, image_->height());
    return left < right && top < bottom
               ? QRect(int(left), int(top), int(right - left), int(bottom - top))
               : QRect();
}

void Canvas::changed(long long left, long long top, long long right, long long bottom) {
    changed(clipped(left, top, right, bottom));
}

void Canvas::changed(const QRect& area) {
    changed_ = area;
    if (batchDepth_ > 0)
        batched_ |= changed_;
    else if (onChange)
        onChange();
}

CanvasBatch::~CanvasBatch() {
    if (--canvas_.batchDepth_ > 0 || canvas_.batched_.isEmpty())
        return;
    canvas_.changed_ = std::exchange(canvas_.batched_, QRect());
    if (canvas_.onChange)
        canvas_.onChange();
}

const Canvas::Metrics& Canvas::metrics() const {
    if (metrics_.valid && metrics_.font == font.qfont)
        return metrics_;
    const QFontMetrics fm(font.qfont);
    metrics_.font = font.qfont;
    metrics_.valid = true;
    metrics_.height = fm.height();
    metrics_.ascent = fm.ascent();
    metrics_.overhang = std::max(fm.height(), fm.maxWidth()) + 2;
    metrics_.advance.fill(-1);
    metrics_.glyphs.fill({});
    metrics_.glyphsKnown.fill(false);
    metrics_.texts.clear();
    metrics_.nextText = 0;
    return metrics_;
}

namespace {
constexpr std::size_t keptTexts = 32;
constexpr std::size_t longestKeptText = 256;

// Control bytes and the soft hyphen, which drawText treats on its own, are left to drawText.
bool drawnByItself(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F || byte == 0xAD;
}

// The glyphs of a text laid out on one line, with positions from the baseline.
QList<QGlyphRun> layOut(const QString& shown, const QFont& font) {
    QTextLayout layout(shown, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QList<QGlyphRun> runs = layout.glyphRuns();
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions)
            p.ry() -= line.ascent();
        run.setPositions(positions);
    }
    return runs;
}
} // namespace

// Drawing laid-out glyphs gives the pixels drawText gives, without shaping the character
// again on every call.
const QList<QGlyphRun>* Canvas::glyphsOf(unsigned char byte, const QString& shown) const {
    if (drawnByItself(byte))
        return nullptr;
    const Metrics& m = metrics();
    if (!m.glyphsKnown[byte]) {
        metrics_.glyphs[byte] = layOut(shown, m.font);
        metrics_.glyphsKnown[byte] = true;
    }
    return &m.glyphs[byte];
}

Canvas::LaidOutText* Canvas::laidOutText(const std::string& text, const QString& shown) const {
    if (text.size() > longestKeptText)
        return nullptr;
    metrics();
    std::vector<LaidOutText>& texts = metrics_.texts;
    for (LaidOutText& t : texts)
        if (t.text == text)
            return &t;
    LaidOutText fresh{text, QFontMetrics(metrics_.font).horizontalAdvance(shown), {}, false};
    if (texts.size() < keptTexts) {
        texts.push_back(std::move(fresh));
        return &texts.back();
    }
    LaidOutText& slot = texts[metrics_.nextText];
    metrics_.nextText = (metrics_.nextText + 1) % keptTexts;
    slot = std::move(fresh);
    return &slot;
}

const QList<QGlyphRun>* Canvas::glyphsOf(const std::string& text, const QString& shown) const {
    if (text.size() == 1)
        return glyphsOf(static_cast<unsigned char>(text[0]), shown);
    for (char byte : text)
        if (drawnByItself(static_cast<unsigned char>(byte)))
            return nullptr;
    LaidOutText* t = laidOutText(text, shown);
    if (!t)
        return nullptr;
    if (!t->glyphsKnown) {
        t->glyphs = layOut(shown, metrics_.font);
        t->glyphsKnown = true;
    }
    return &t->glyphs;
}

int Canvas::advanceOf(const std::string& text, const QString& shown) const {
    const Metrics& m = metrics();
    if (text.size() != 1) {
        if (const LaidOutText* t = laidOutText(text, shown))
            return t->advance;
        return QFontMetrics(font.qfont).horizontalAdvance(shown);
    }
    int& a = metrics_.advance[static_cast<unsigned char>(text[0])];
    if (a < 0)
        a = QFontMetrics(m.font).horizontalAdvance(shown);
    return a;
}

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
    changed(r.left, r.top, r.right, r.bottom);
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
    changed(r.left, r.top, r.right, r.bottom);
}

void Canvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void Canvas::LineTo(int x, int y) {
    const long long left = std::min(x, penX_), top = std::min(y, penY_);
    const long long right = std::max(x, penX_) + 1LL, bottom = std::max(y, penY_) + 1LL;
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
    changed(left, top, right, bottom);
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
    changed(x, y, x + 1LL, y + 1LL);
}

void Canvas::TextOut(int x, int y, const std::string& text) {
    if (text.empty())
        return;
    const QString s = fromCp1250ForDisplay(text);
    const int advance = advanceOf(text, s);
    const Metrics& m = metrics();
    const long long reach = m.overhang;
    const QRect area = clipped(x - reach, y - reach, x + (long long)advance + reach,
                               y + (long long)m.height + reach);
    // Only the pixels that changed are reported: the same text drawn again where it stands (a
    // blinking status line redraws its hint every time) changes nothing and is not shown again.
    // Inside a batch only the union of everything drawn is reported, so comparing there would
    // cost time (it doubles the drawing of a pane's cells) for nothing.
    const bool compare = batchDepth_ == 0 && !area.isEmpty();
    if (compare) {
        before_.resize(std::size_t(area.width()) * std::size_t(area.height()));
        for (int row = 0; row < area.height(); ++row) {
            const auto* line =
                reinterpret_cast<const std::uint32_t*>(image_->constScanLine(area.top() + row)) +
                area.left();
            std::copy(line, line + area.width(),
                      before_.begin() + std::ptrdiff_t(row) * area.width());
        }
    }
    if (brush.style == BrushStyle::Solid) {
        const std::uint32_t rgb = toQRgb(brush.color);
        for (int row = std::max(y, 0); row < std::min(y + m.height, image_->height()); ++row)
            hLine(x, x + advance - 1, row, rgb);
    }
    const QList<QGlyphRun>* glyphs = glyphsOf(text, s);
    {
        QPainter p(image_);
        p.setPen(toQColor(font.color));
        if (glyphs) {
            for (const QGlyphRun& run : *glyphs)
                p.drawGlyphRun(QPointF(x, y + m.ascent), run);
        } else {
            p.setFont(font.qfont);
            p.drawText(x, y + m.ascent, s);
        }
    }
    if (!compare)
        changed(area);
    else if (const QRect differs = differingPixels(before_, *image_, area); !differs.isEmpty())
        changed(differs);
}

int Canvas::TextWidth(const std::string& text) const {
    return advanceOf(text, fromCp1250ForDisplay(text));
}

int Canvas::TextHeight(const std::string&) const {
    return metrics().height;
}
