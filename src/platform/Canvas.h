// A drawing surface over a QImage with exact pixels; QPainter is used only for text.
#pragma once

#include "TColor.h"

#include <QFont>
#include <QImage>
#include <functional>
#include <string>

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
    // an update.
    std::function<void()> onChange;

private:
    void changed() {
        if (onChange)
            onChange();
    }
    void hLine(int x0, int x1, int y, std::uint32_t rgb);

    QImage* image_;
    int penX_ = 0, penY_ = 0;
};
