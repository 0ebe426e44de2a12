#include "keyboard/KeyShape.h"

#include <algorithm>
#include <cstdint>

namespace {
using i64 = std::int64_t;

// Key rectangles may lie far outside the pane (sizes from the layout file are unchecked), so
// coordinates are 64-bit here and every line is cut to the pane before it reaches the canvas:
// the work stays proportional to the pane, never to the key.

// A line from a to b along one axis covers a up to b with b itself left out, in either
// direction; gives the covered pixels as an inclusive range.
void lineSpan(i64 a, i64 b, i64& lo, i64& hi) {
    if (b > a) {
        lo = a;
        hi = b - 1;
    } else {
        lo = b + 1;
        hi = a;
    }
}

// The pen line (x0, y) to (x1, y), end pixel left out.
void hLineTo(Canvas& canvas, i64 x0, i64 x1, i64 y) {
    if (x0 == x1 || y < 0 || y >= canvas.height())
        return;
    i64 lo, hi;
    lineSpan(x0, x1, lo, hi);
    lo = std::max<i64>(lo, 0);
    hi = std::min<i64>(hi, canvas.width() - 1);
    if (lo > hi)
        return;
    canvas.MoveTo(int(lo), int(y));
    canvas.LineTo(int(hi + 1), int(y));
}

// The pen line (x, y0) to (x, y1), end pixel left out.
void vLineTo(Canvas& canvas, i64 x, i64 y0, i64 y1) {
    if (y0 == y1 || x < 0 || x >= canvas.width())
        return;
    i64 lo, hi;
    lineSpan(y0, y1, lo, hi);
    lo = std::max<i64>(lo, 0);
    hi = std::min<i64>(hi, canvas.height() - 1);
    if (lo > hi)
        return;
    canvas.MoveTo(int(x), int(lo));
    canvas.LineTo(int(x), int(hi + 1));
}

void setPixel(Canvas& canvas, i64 x, i64 y, TColor colour) {
    if (x >= 0 && y >= 0 && x < canvas.width() && y < canvas.height())
        canvas.SetPixel(int(x), int(y), colour);
}

// The rows top + i that lie in the pane, for i from first to last.
void clipRows(const Canvas& canvas, i64 top, i64& first, i64& last) {
    first = std::max(first, -top);
    last = std::min(last, canvas.height() - 1 - top);
}

// part * 100 / whole, truncated toward zero.
int percentOf(i64 part, i64 whole) {
    // A key of no height has no gradient to follow: its one row takes the first colour.
    if (whole == 0)
        return 0;
    return int(std::clamp<i64>(part * 100 / whole, -1, 101));
}

// Lightens the pixels of one column halfway to white, rows first to last.
void lightColumn(Canvas& canvas, i64 x, i64 first, i64 last) {
    if (x < 0 || x >= canvas.width())
        return;
    first = std::max<i64>(first, 0);
    last = std::min<i64>(last, canvas.height() - 1);
    for (i64 y = first; y <= last; ++y)
        canvas.SetPixel(int(x), int(y), blendColour(canvas.Pixel(int(x), int(y)), clWhite, 50));
}
} // namespace

TColor blendColour(TColor from, TColor to, int percent) {
    percent = std::clamp(percent, 0, 100);
    const auto channel = [&](int shift) {
        const int a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
        return (a + (b - a) * percent / 100) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

void drawKeyFrame(Canvas& canvas, int left, int top, int right, int bottom, TColor colour) {
    const i64 l = left, t = top, r = right, b = bottom;
    canvas.pen.color = colour;
    hLineTo(canvas, l + 1, r, t);
    vLineTo(canvas, l, t + 1, b);
    vLineTo(canvas, r, t + 1, b);
    hLineTo(canvas, l + 1, r, b);
    setPixel(canvas, l + 1, t + 1, colour);
    setPixel(canvas, l + 1, b - 1, colour);
    setPixel(canvas, r - 1, t + 1, colour);
    setPixel(canvas, r - 1, b - 1, colour);
}

void drawKeyFace(Canvas& canvas, int left, int top, int right, int bottom, TColor colourA,
                 TColor colourB) {
    const i64 l = left, t = top, r = right, b = bottom;
    const i64 h = b - t;
    const i64 third = h / 3;

    // Lower band: brightens from colourA toward colourB downwards.
    i64 first = third - 1, last = h - 1;
    clipRows(canvas, t, first, last);
    for (i64 i = first; i <= last; ++i) {
        canvas.pen.color = blendColour(colourA, colourB, percentOf(i, h));
        hLineTo(canvas, l + 1, r, t + i);
    }

    // Upper band: starts near white and darkens toward colourA; its first and last rows are
    // one pixel shorter at each end.
    first = 1;
    last = third - 1;
    clipRows(canvas, t, first, last);
    for (i64 i = first; i <= last; ++i) {
        canvas.pen.color = blendColour(clWhite, colourA, percentOf(h / 2 + i, h + h / 2));
        if (i == 1 || i == third - 1)
            hLineTo(canvas, l + 2, r - 1, t + i);
        else
            hLineTo(canvas, l + 1, r, t + i);
    }

    // Side light on the colours the bands left in the two inner columns.
    lightColumn(canvas, l + 1, t + 1, b - 2);
    lightColumn(canvas, r - 1, t + 1, b - 2);

    drawKeyFrame(canvas, left, top, right, bottom, colourA);
}
