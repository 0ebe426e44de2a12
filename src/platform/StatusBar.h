// A status bar with one owner-drawn panel and a canvas for text drawn straight onto it.
#pragma once

#include "Canvas.h"

#include <QImage>
#include <QWidget>
#include <functional>

// Works like PaintBox: a system repaint refills the bar with its background colour and runs
// OnDrawPanel, which erases text drawn directly before.
class StatusBar : public QWidget {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    Canvas& canvas();
    int panelWidth() const { return panelWidth_; }
    void setPanelWidth(int w) { panelWidth_ = w; }
    // Called with the canvas and the panel rectangle.
    std::function<void(Canvas&, const TRect&)> OnDrawPanel;

    void flushPaint();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void syncImageSize();
    void schedulePaint();
    void runPaint();

    QImage image_;
    Canvas canvas_;
    int panelWidth_ = 400;
    bool paintQueued_ = false;
    bool updateQueued_ = false;
};
