/*
 * Turns each drawing operation's reach into the rectangle that gets reported. The reach is clipped
 * to the image, and it can be narrowed to the pixels that actually differ from a snapshot taken
 * before drawing. Outside a batch, changed stores the rectangle for changedRect and calls the
 * listener. Inside a batch, the rectangles are joined, and the outermost endBatch reports the
 * union once.
 */
#include "platform/ChangeTracker.h"

#include <algorithm>
#include <cstddef>
#include <utility>

// Clipping is done in long long before the narrowing to int; an area with nothing left inside the
// image becomes an empty QRect.
QRect ChangeTracker::clipped(const CanvasArea& a) const {
    const long long left = std::max(a.left, 0LL), top = std::max(a.top, 0LL);
    const long long right = std::min<long long>(a.right, image_->width());
    const long long bottom = std::min<long long>(a.bottom, image_->height());
    return left < right && top < bottom
               ? QRect(int(left), int(top), int(right - left), int(bottom - top))
               : QRect();
}

// kept_ holds the area row after row, width times height pixels, so changedSinceKept can index it
// as y * width.
void ChangeTracker::keepPixels(const QRect& area) {
    kept_.resize(std::size_t(area.width()) * std::size_t(area.height()));
    for (int row = 0; row < area.height(); ++row) {
        const auto* line =
            reinterpret_cast<const std::uint32_t*>(image_->constScanLine(area.top() + row)) +
            area.left();
        std::copy(line, line + area.width(), kept_.begin() + std::ptrdiff_t(row) * area.width());
    }
}

// For each row it finds the first and last differing columns; if a row of width 10 differs at
// columns 2 and 7, then left is 2 and right is 7.
QRect ChangeTracker::changedSinceKept(const QRect& area) const {
    const int w = area.width();
    int left = w, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < area.height(); ++y) {
        const std::uint32_t* a = kept_.data() + std::size_t(y) * std::size_t(w);
        const std::uint32_t* b =
            reinterpret_cast<const std::uint32_t*>(image_->constScanLine(area.top() + y)) +
            area.left();
        int first = 0;
        while (first < w && a[first] == b[first])
            ++first;
        if (first == w)
            continue;
        int last = w - 1;
        // This loop needs no lower bound: the scan above found a difference at first, so it stops
        // there at the latest.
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

// An empty area is dropped, so neither the listener nor the batch hears of it.
void ChangeTracker::changed(const QRect& area, const std::function<void()>& listener) {
    if (area.isEmpty())
        return;
    if (batchDepth_ > 0) {
        batched_ |= area;
        return;
    }
    changed_ = area;
    if (listener)
        listener();
}

void ChangeTracker::endBatch(const std::function<void()>& listener) {
    // exchange clears batched_, so the next batch starts empty; a batch that drew nothing reports
    // nothing.
    if (--batchDepth_ == 0)
        changed(std::exchange(batched_, QRect()), listener);
}
