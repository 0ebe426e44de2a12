/*
 * Every drag of a handle goes through dragHandleTo, so the canResize check sees the size the
 * second pane would get before anything moves. Each handle records where inside itself the left
 * button went down. It turns each later move with that button held into a handle position in
 * splitter coordinates and leaves the decision to the splitter. The splitter refuses the move with
 * fewer than two panes or when the check says no.
 */
#include "platform/CheckedSplitter.h"

#include <QMouseEvent>

namespace {
class CheckedHandle : public QSplitterHandle {
public:
    CheckedHandle(Qt::Orientation o, CheckedSplitter* parent) : QSplitterHandle(o, parent) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            grabOffset_ = pick(event->position().toPoint());
        QSplitterHandle::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // The base class's move handler is never called, so a refused drag leaves the handle where
        // it was.
        if (!(event->buttons() & Qt::LeftButton))
            return;
        // The press offset is subtracted so the same point of the handle stays under the cursor;
        // grabbed 2 pixels in with the cursor at 150 gives position 148.
        const int pos = pick(mapToParent(event->position().toPoint())) - grabOffset_;
        static_cast<CheckedSplitter*>(splitter())->dragHandleTo(pos);
    }

private:
    int pick(QPoint p) const { return orientation() == Qt::Horizontal ? p.x() : p.y(); }
    int grabOffset_ = 0;
};
} // namespace

CheckedSplitter::CheckedSplitter(Qt::Orientation orientation, QWidget* parent, const char* name)
    : QSplitter(orientation, parent) {
    setObjectName(QString::fromLatin1(name));
    setFocusPolicy(Qt::NoFocus);
}

int CheckedSplitter::secondPaneSizeAt(int position) const {
    const int total = orientation() == Qt::Horizontal ? width() : height();
    // The space left after the first pane and the handle: a 400-pixel splitter with a 5-pixel
    // handle at 100 leaves 295.
    return total - position - handleWidth();
}

bool CheckedSplitter::dragHandleTo(int position) {
    if (count() < 2)
        return false;
    if (canResize && !canResize(secondPaneSizeAt(position)))
        return false;
    moveSplitter(position, 1);
    return true;
}

QSplitterHandle* CheckedSplitter::createHandle() {
    return new CheckedHandle(orientation(), this);
}
