// Which part of a canvas's image its drawing changed, so that only that part reaches the screen.
#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <functional>
#include <vector>

// Right and bottom exclusive; the corners may lie far outside the image.
struct CanvasArea {
    long long left = 0, top = 0, right = 0, bottom = 0;
};

// The image is written only through change(), so no drawing can leave its pixels unreported.
class ChangeTracker {
public:
    explicit ChangeTracker(QImage* image) : image_(image) {}

    const QImage& image() const { return *image_; }

    enum class Report {
        // The operation's whole reach.
        Reach,
        // The smallest rectangle around the pixels that differ from before: the same text drawn
        // again where it stands (a blinking status line redraws its hint) is not shown again.
        ChangedPixels,
    };

    // Every drawing operation: `draw` changes the image within `reach` only; what it changed is
    // then reported to `listener`, or kept for the end of the batch. An empty change is not.
    template <class Draw>
    void change(const CanvasArea& reach, Report report, const std::function<void()>& listener,
                Draw&& draw) {
        const QRect area = clipped(reach);
        // A batch reports only the union of everything drawn, so comparing there would cost
        // time (it doubles the drawing of a pane's cells) for nothing.
        const bool compare = report == Report::ChangedPixels && batchDepth_ == 0 && !area.isEmpty();
        if (compare)
            keepPixels(area);
        draw(*image_);
        changed(compare ? changedSinceKept(area) : area, listener);
    }

    // Inside the listener: the part of the image the operation changed, within the image.
    const QRect& changedRect() const { return changed_; }

    void beginBatch() { ++batchDepth_; }
    // The outermost batch's end reports once what all its operations changed.
    void endBatch(const std::function<void()>& listener);

private:
    QRect clipped(const CanvasArea& area) const;
    void keepPixels(const QRect& area);
    QRect changedSinceKept(const QRect& area) const;
    void changed(const QRect& area, const std::function<void()>& listener);

    QImage* image_;
    QRect changed_;
    int batchDepth_ = 0;
    QRect batched_;
    // The pixels of the area as they were before the operation, row after row.
    std::vector<std::uint32_t> kept_;
};
