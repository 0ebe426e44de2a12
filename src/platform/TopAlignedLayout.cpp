/*
 * A QLayout that owns its items and places each non-empty one at full width, one under the other
 * from the top, at its size-hint height. The size hint sums those heights and takes the widest
 * width. The minimum size stays zero, so the parent is never held open.
 */
#include "platform/TopAlignedLayout.h"

#include <algorithm>

TopAlignedLayout::TopAlignedLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

// The layout deletes every item it still holds; items removed through takeAt belong to the caller.
TopAlignedLayout::~TopAlignedLayout() {
    while (!items_.isEmpty())
        delete items_.takeFirst();
}

void TopAlignedLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

int TopAlignedLayout::count() const {
    return int(items_.size());
}

QLayoutItem* TopAlignedLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

QLayoutItem* TopAlignedLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

QSize TopAlignedLayout::sizeHint() const {
    int width = 0, height = 0;
    for (const QLayoutItem* item : items_)
        if (!item->isEmpty()) {
            width = std::max(width, item->sizeHint().width());
            height += item->sizeHint().height();
        }
    return {width, height};
}

QSize TopAlignedLayout::minimumSize() const {
    return {0, 0};
}

void TopAlignedLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    int y = rect.top();
    for (QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        const int h = item->sizeHint().height();
        item->setGeometry(QRect(rect.left(), y, rect.width(), h));
        // Nothing is clipped here: items past the bottom simply lie outside the parent's area.
        y += h;
    }
}
