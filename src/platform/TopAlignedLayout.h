// Stacks widgets from the top at their own heights, each as wide as the parent.
#pragma once

#include <QLayout>
#include <QList>

// Asks nothing of its parent: what does not fit is cut off at the bottom, so fixed-height
// panels never raise the window's minimum size.
class TopAlignedLayout : public QLayout {
public:
    explicit TopAlignedLayout(QWidget* parent);
    ~TopAlignedLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    Qt::Orientations expandingDirections() const override { return {}; }

private:
    QList<QLayoutItem*> items_;
};
