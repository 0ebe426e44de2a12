// A two-pane splitter whose drags are first put to a check that may refuse them.
#pragma once

#include <QSplitter>
#include <QSplitterHandle>
#include <functional>

class CheckedSplitter : public QSplitter {
    Q_OBJECT
public:
    CheckedSplitter(Qt::Orientation orientation, QWidget* parent, const char* name);

    // Asked with the width the second pane would get; false refuses the move.
    std::function<bool(int proposedSize)> canResize;

    // Moves the handle to `position` (in splitter coordinates) if the check allows it, as a drag
    // of the handle does. Returns whether it moved.
    bool dragHandleTo(int position);
    int secondPaneSizeAt(int position) const;

protected:
    QSplitterHandle* createHandle() override;
};
