/*
 * Dragging with the left button changes the target's height by the vertical mouse distance from
 * the press, in global coordinates, so the bar moving with the panel does not skew the distance.
 */
#include "platform/PanelSplitter.h"

#include <QMouseEvent>
#include <algorithm>

PanelSplitter::PanelSplitter(QWidget* parent, const char* name, QWidget* target, int height)
    : QWidget(parent), target_(target) {
    setObjectName(QString::fromLatin1(name));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::SizeVerCursor);
    setFixedHeight(height);
}

void PanelSplitter::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = true;
    pressY_ = int(event->globalPosition().y());
    startHeight_ = target_->height();
}

void PanelSplitter::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_)
        return;
    // Example: a press at y 300 on a target 100 high, then a move to 260, gives 60; a move to 200
    // gives 0, which is held at 30.
    const int wanted = startHeight_ + int(event->globalPosition().y()) - pressY_;
    target_->setFixedHeight(std::max(wanted, minimumTargetHeight));
}

void PanelSplitter::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
}
