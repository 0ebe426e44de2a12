// A drawing surface over a QImage with exact pixels; QPainter is used only for text.
#pragma once

#include "platform/TColor.h"

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QRect>
#include <array>
#include <functional>
#include <string>
#include <vector>

// Right and bottom are exclusive, as in FillRect and FrameRect.
struct TRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

enum class BrushStyle { Solid, Clear };

class Canvas {
public:
    explicit Canvas(QImage* image) : image_(image) {}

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

    int width() const { return image_->width(); }
    int height() const { return image_->height(); }
    const QImage& image() const { return *image_; }

    // Called after every drawing operation, so the widget that shows the image can schedule
    // an update; while a CanvasBatch lives, once at its end for all its operations.
    std::function<void()> onChange;
    // Inside onChange: the part of the image the operation may have changed, within the image.
    const QRect& changedRect() const { return changed_; }

private:
    // A text of more than one byte, measured and laid out once: the same few texts (the status
    // bar's, the labels of the wide keys) are drawn again and again.
    struct LaidOutText {
        std::string text;
        int advance = 0;
        QList<QGlyphRun> glyphs;
        bool glyphsKnown = false;
    };
    // Measured once per font: every text operation needs them, and measuring shapes the text.
    struct Metrics {
        QFont font;
        bool valid = false;
        int height = 0, ascent = 0;
        // How far a glyph may reach out of its advance and line height.
        int overhang = 0;
        std::array<int, 256> advance{}; // of each single byte; -1 until measured
        // The glyphs of each single byte, laid out once, with positions from the baseline.
        std::array<QList<QGlyphRun>, 256> glyphs;
        std::array<bool, 256> glyphsKnown{};
        // Longer texts, replaced in turn once full.
        std::vector<LaidOutText> texts;
        std::size_t nextText = 0;
    };
    const Metrics& metrics() const;
    const QList<QGlyphRun>* glyphsOf(unsigned char byte, const QString& shown) const;
    // The text's entry, or null for a text not kept (too long).
    LaidOutText* laidOutText(const std::string& text, const QString& shown) const;
    const QList<QGlyphRun>* glyphsOf(const std::string& text, const QString& shown) const;
    int advanceOf(const std::string& text, const QString& shown) const;

    // The rectangle's part within the image.
    QRect clipped(long long left, long long top, long long right, long long bottom) const;
    void changed(long long left, long long top, long long right, long long bottom);
    void changed(const QRect& area);
    void hLine(int x0, int x1, int y, std::uint32_t rgb);

    friend class CanvasBatch;
    QImage* image_;
    int penX_ = 0, penY_ = 0;
    QRect changed_;
    int batchDepth_ = 0;
    QRect batched_;
    mutable Metrics metrics_;
    // The pixels under a text before it is drawn, kept to find what it changed.
    std::vector<std::uint32_t> before_;
};

// Many operations that draw one thing (a key is a hundred lines and pixels): the widget showing
// the canvas hears of them once, when the batch ends, instead of after each.
class CanvasBatch {
public:
    explicit CanvasBatch(Canvas& canvas) : canvas_(canvas) { ++canvas_.batchDepth_; }
    ~CanvasBatch();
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
