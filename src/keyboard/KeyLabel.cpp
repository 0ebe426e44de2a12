#include "keyboard/KeyLabel.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <string>

namespace {
using i64 = std::int64_t;

// The advance of each byte alone, measured once per call: a label may hold millions of bytes.
class Advances {
public:
    explicit Advances(const Canvas& canvas) : canvas_(canvas) {}
    int of(char byte) {
        const auto b = static_cast<unsigned char>(byte);
        if (!known_[b]) {
            advance_[b] = canvas_.TextWidth(std::string(1, byte));
            known_[b] = true;
        }
        return advance_[b];
    }

private:
    const Canvas& canvas_;
    std::bitset<256> known_; // the few bytes of a label, without clearing a whole table
    std::array<int, 256> advance_;
};

int shapedWidth(const Canvas& canvas, std::string_view text) {
    return canvas.TextWidth(std::string(text));
}
} // namespace

VisibleLabel visibleLabel(const Canvas& canvas, i64 x, i64 y, std::string_view text) {
    if (text.empty())
        return {x, {}};
    const int lineHeight = canvas.TextHeight(" "); // the font's, whatever the text
    // A glyph sits at a fractional position and may reach out of its advance and line height (the
    // tail of a "j" reaches left), and shaping (kerning, ligatures) moves a glyph by a little
    // against the sum of single advances: a few line heights beyond the pane nothing of the label
    // can show.
    const i64 margin = 4 * i64(lineHeight) + 2;
    if (x >= canvas.width() + margin || y >= canvas.height() + margin ||
        y + lineHeight + margin <= 0)
        return {x, {}};

    // Offsets from the label's start. On the left, bytes are left out only a pane width farther
    // out still, where no label narrower than the pane reaches.
    const i64 farRight = canvas.width() - x + margin;
    const i64 farLeft = -x - canvas.width() - margin;

    Advances advances(canvas);
    std::size_t first = 0, end = text.size();
    i64 firstOffset = 0, offset = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (offset >= farRight) {
            end = i;
            break;
        }
        offset += advances.of(text[i]);
        if (offset <= farLeft) {
            first = i + 1;
            firstOffset = offset;
        }
    }
    // The sum of single advances may run ahead of the shaped text: keep more, in proportion to
    // what is missing, until the shaped text itself reaches past the edge.
    while (end < text.size()) {
        const i64 kept = i64(end - first);
        const i64 shaped = shapedWidth(canvas, text.substr(first, end - first));
        const i64 missing = farRight - (firstOffset + shaped);
        if (missing <= 0)
            break;
        const i64 more = shaped > 0 ? missing * kept / shaped + 1 : kept + 1;
        end = std::size_t(std::min(i64(text.size()), i64(end) + more));
    }

    const VisibleLabel part{x + firstOffset, text.substr(first, end - first)};
    if (part.text.empty())
        return {x, {}};
    if (part.x < 0 && part.x + shapedWidth(canvas, part.text) + margin <= 0)
        return {x, {}};
    return part;
}
