// A widget that shows an image the program draws on directly, with an OnPaint callback.
#pragma once

#include "platform/Canvas.h"

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <functional>

// OnPaint runs when the box is first shown, after every size change and when shown again:
// queued, outside paintEvent, after the image has been refilled with the parent's colour.
// paintEvent only copies the image.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent = nullptr);

    // The canvas over an image of the widget's current size.
    Canvas& canvas();
    std::function<void()> OnPaint;

    // Font of the canvas, as the form gives it: family and character height in pixels.
    void setCanvasFont(const QString& family, int pixelSize);
    // The colour the image is refilled with before OnPaint; the parent's colour.
    // Also the canvas brush colour, as a pane's brush takes its colour.
    void setBackground(TColor c) {
        background_ = c;
        canvas_.brush.color = c;
    }
    TColor background() const { return background_; }

    // Queues a repaint as a size change does: image refilled, then OnPaint.
    void invalidate() { schedulePaint(); }
    // Runs the queued OnPaint now, if one is pending (tests, and before a wait).
    void flushPaint();
    // Shows the drawing at once, even though the caller goes on to block the GUI thread.
    // Only what was drawn since the last paint is copied to the screen.
    void showNow();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void syncImageSize();
    void schedulePaint();
    void runPaint();
    void markDirty(const QRect& r);

    QImage image_;
    Canvas canvas_;
    TColor background_ = clWhite;
    bool paintQueued_ = false;
    // Drawn since the last paint event, and already asked to be updated.
    QRegion dirty_;
};
