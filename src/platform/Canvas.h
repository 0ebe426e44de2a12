// A drawing surface over a QImage with exact pixels; QPainter is used only for text.
#pragma once

#include "platform/ChangeTracker.h"
#include "platform/GlyphCache.h"
#include "platform/TColor.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <functional>
#include <string>

// Right and bottom are exclusive, as in FillRect and FrameRect.
struct TRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

enum class BrushStyle { Solid, Clear };

class Canvas {
public:
    explicit Canvas(QImage* image) : tracker_(image) {}

    struct Brush {
        TColor color = clWhite;
        BrushStyle style = BrushStyle::Solid;
    } brush;
    struct Pen {
        TColor color = clBlack;
    } pen;
    struct Font {
        QFont qfont;
        TColor color = clWindowText;
    } font;

    void FillRect(const TRect& r);
    // One-pixel frame in the brush colour.
    void FrameRect(const TRect& r);
    void MoveTo(int x, int y);
    // One-pixel line in the pen colour; the end pixel is left out and becomes the current point.
    void LineTo(int x, int y);
    // A pixel outside the image reads as clBlack; setting one there does nothing.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor c);
    // Windows-1250 text with its top-left corner at (x, y); opaque unless the brush is clear.
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;

    int width() const { return image().width(); }
    int height() const { return image().height(); }
    const QImage& image() const { return tracker_.image(); }

    // Called after every drawing operation that changed the image, so the widget that shows it
    // can schedule an update; while a CanvasBatch lives, once at its end for all its operations.
    std::function<void()> onChange;
    // Inside onChange: the part of the image the operation may have changed, within the image.
    const QRect& changedRect() const { return tracker_.changedRect(); }

private:
    friend class CanvasBatch;
    ChangeTracker tracker_;
    mutable GlyphCache glyphs_;
    int penX_ = 0, penY_ = 0;
};

// Many operations that draw one thing (a key is a hundred lines and pixels): the widget showing
// the canvas hears of them once, when the batch ends, instead of after each.
class CanvasBatch {
public:
    explicit CanvasBatch(Canvas& canvas) : canvas_(canvas) { canvas_.tracker_.beginBatch(); }
    ~CanvasBatch() { canvas_.tracker_.endBatch(canvas_.onChange); }
    CanvasBatch(const CanvasBatch&) = delete;
    CanvasBatch& operator=(const CanvasBatch&) = delete;

private:
    Canvas& canvas_;
};

// Puts the brush, the pen and the font colour back as they were when it goes out of scope, so
// that a drawing step leaves the canvas as it found it.
class CanvasColoursSaver {
public:
    explicit CanvasColoursSaver(Canvas& canvas)
        : canvas_(canvas), brush_(canvas.brush), pen_(canvas.pen), fontColour_(canvas.font.color) {}
    ~CanvasColoursSaver() {
        canvas_.brush = brush_;
        canvas_.pen = pen_;
        canvas_.font.color = fontColour_;
    }
    CanvasColoursSaver(const CanvasColoursSaver&) = delete;
    CanvasColoursSaver& operator=(const CanvasColoursSaver&) = delete;

private:
    Canvas& canvas_;
    Canvas::Brush brush_;
    Canvas::Pen pen_;
    TColor fontColour_;
};
