// libFuzzer target for cutting a text into exercise lines: no line over its width and none
// empty, every byte of the text in a line or a dropped space, each cut after the last space of
// its window, and the same lines whether cut into strings or in place.
#include "FuzzCheck.h"
#include "datafiles/TextWrap.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {
void checkLines(std::string_view text, std::size_t width, const std::vector<std::string>& lines) {
    if (text.empty() || width == 0) {
        FUZZ_CHECK(lines.empty());
        return;
    }
    std::size_t pos = 0;
    for (const std::string& line : lines) {
        FUZZ_CHECK(pos < text.size());
        FUZZ_CHECK(!line.empty() && line.size() <= width);
        const std::string_view window = text.substr(pos, width);
        const std::size_t space = window.rfind(' ');
        if (space == std::string_view::npos) {
            // No space: cut hard at the width, or the text's end.
            FUZZ_CHECK(line == window);
            pos += window.size();
        } else if (space == 0) {
            // The window's only space is its first byte: kept, since a line is never empty.
            FUZZ_CHECK(line == " ");
            pos += 1;
        } else {
            // Cut after the window's last space, which no line keeps.
            FUZZ_CHECK(line == window.substr(0, space));
            pos += space + 1;
        }
    }
    FUZZ_CHECK(pos == text.size());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks the width: the program's 60, or any from 0 to 127.
    const std::size_t width = data[0] & 0x80 ? 60 : data[0];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::vector<std::string> lines = wrapText(text, width);
    checkLines(text, width, lines);

    ByteBuffer buffer = ByteBuffer::allocate(text.size());
    if (!text.empty())
        std::memcpy(buffer.data(), text.data(), text.size());
    const WordList inPlace = wrapTextInPlace(std::move(buffer), width);
    FUZZ_CHECK(inPlace.size() == lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        FUZZ_CHECK(inPlace[i] == lines[i]);
    return 0;
}
