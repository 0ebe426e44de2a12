// A thin bar under a top-aligned panel that the learner drags to change the panel's height.
#pragma once

#include <QWidget>

class PanelSplitter : public QWidget {
    Q_OBJECT
public:
    // Resizes `target`; height is the bar's own height.
    PanelSplitter(QWidget* parent, const char* name, QWidget* target, int height);

    QWidget* target() const { return target_; }
    // The target never gets lower than this.
    static constexpr int minimumTargetHeight = 30;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* target_;
    int pressY_ = 0;
    int startHeight_ = 0;
    bool dragging_ = false;
};
