#include "datafiles/TextWrap.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {
// Calls line(pos, length) for each line, text[pos, pos + length), in order.
template <class Line>
void cutLines(std::string_view text, std::size_t width, Line line) {
    if (width == 0)
        return;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t take = std::min(width, text.size() - pos);
        // Always the last space of the window, even when the rest of the text would fit.
        const std::size_t space = text.substr(pos, take).rfind(' ');
        if (space != std::string_view::npos)
            take = space + 1;
        std::size_t length = take;
        if (length > 1 && text[pos + length - 1] == ' ')
            --length;
        line(pos, length);
        pos += take;
    }
}
} // namespace

std::vector<std::string> wrapText(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    cutLines(text, width, [&](std::size_t pos, std::size_t length) {
        lines.emplace_back(text.substr(pos, length));
    });
    return lines;
}

WordList wrapTextInPlace(ByteBuffer text, std::size_t width) {
    const std::size_t n = text.size();
    if (n == 0 || width == 0)
        return {};
    if (n > WordList::maxBytes)
        throw std::length_error("text too large");
    // A line shorter than the width leaves no space in the rest of its window, so the next line
    // takes that rest and more: two lines never consume fewer than width characters.
    auto offsets = RawBuffer<std::uint32_t>::allocate(2 * (n / width) + 3);
    char* const bytes = text.data();
    std::size_t count = 0, used = 0;
    offsets[0] = 0;
    // A line moves toward the front over the spaces dropped before it, never over unread text.
    cutLines({bytes, n}, width, [&](std::size_t pos, std::size_t length) {
        if (count + 2 > offsets.size())
            offsets.grow(2 * offsets.size());
        std::memmove(bytes + used, bytes + pos, length);
        used += length;
        offsets[++count] = static_cast<std::uint32_t>(used);
    });
    offsets.shrink(count + 1);
    text.shrink(used);
    return WordList(std::move(text), std::move(offsets), count);
}
