// A status bar with one owner-drawn panel, a canvas for text drawn straight onto it, and a note
// to the right of the panel.
#pragma once

#include "platform/Canvas.h"

#include <QWidget>
#include <functional>

class PaintBox;
class QLabel;

// Drawn on a PaintBox that fills it: a system repaint (show, resize) refills the bar with its
// background colour, draws the panel's frame and runs OnDrawPanel, queued and through guard;
// this erases text drawn directly before. Text drawn on canvas() shows at once. The note lies
// over the canvas, so that neither erases the other.
class StatusBar : public QWidget {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    // The canvas over an image of the bar's current size; its brush has the bar's colour.
    Canvas& canvas();
    int panelWidth() const { return panelWidth_; }
    void setPanelWidth(int w);
    // The inside of the panel's frame, as OnDrawPanel receives it.
    TRect panelRect() const;
    void setBackground(TColor c);
    TColor background() const { return background_; }
    // Font of the canvas and the note: family and character height in pixels.
    void setCanvasFont(const QString& family, int pixelSize);
    // An empty note shows nothing.
    void setNote(const QString& text);
    QString note() const;
    // Where the note's text begins; the bar's width without a note. Text drawn on the canvas
    // right of the panel stays left of it.
    int noteLeft() const;

    // Called with the canvas and the panel rectangle.
    std::function<void(Canvas&, const TRect&)> OnDrawPanel;

    // Runs the queued repaint now, if one is pending.
    void flushPaint();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitSurface();
    void paintPanel();

    PaintBox* surface_;
    QLabel* note_;
    TColor background_;
    int panelWidth_ = 400;
};
