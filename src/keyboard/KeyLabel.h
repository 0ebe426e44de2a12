// The part of a key label that a pane can show.
#pragma once

#include "platform/Canvas.h"

#include <cstdint>
#include <string_view>

// The bytes of the label to draw and where they start; no bytes when nothing of the label
// reaches the pane. Bytes lying far outside the pane are left out, so that a label of megabytes
// costs no more to measure and draw than one as wide as the pane. A label no wider than the
// pane is kept whole, so it is drawn exactly as given.
struct VisibleLabel {
    std::int64_t x = 0;
    std::string_view text;
};

// The label's top-left corner is (x, y), in the canvas's font.
VisibleLabel visibleLabel(const Canvas& canvas, std::int64_t x, std::int64_t y,
                          std::string_view text);
