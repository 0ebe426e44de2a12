#include "datafiles/Utf8Text.h"

#include "platform/Cp1250.h"

#include <cstdint>

namespace {
// Length of the well-formed UTF-8 sequence at p (1 to 4), or 0 when it is not one:
// overlong forms, surrogates and code points past U+10FFFF are refused.
std::size_t sequenceLength(const unsigned char* p, std::size_t left, char32_t& ch) {
    const unsigned char b0 = p[0];
    if (b0 < 0x80) {
        ch = b0;
        return 1;
    }
    auto cont = [&](std::size_t k) { return k < left && (p[k] & 0xC0) == 0x80; };
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        if (!cont(1))
            return 0;
        ch = char32_t(b0 & 0x1F) << 6 | (p[1] & 0x3F);
        return 2;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (!cont(1) || !cont(2))
            return 0;
        ch = char32_t(b0 & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
        if (ch < 0x800 || (ch >= 0xD800 && ch <= 0xDFFF))
            return 0;
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3))
            return 0;
        ch = char32_t(b0 & 0x07) << 18 | char32_t(p[1] & 0x3F) << 12 | char32_t(p[2] & 0x3F) << 6 |
             (p[3] & 0x3F);
        if (ch < 0x10000 || ch > 0x10FFFF)
            return 0;
        return 4;
    }
    return 0;
}

// True when the whole of data is UTF-8 and at least one character takes several bytes.
bool isMultiByteUtf8(const unsigned char* data, std::size_t size) {
    bool multi = false;
    for (std::size_t i = 0; i < size;) {
        if (data[i] < 0x80) {
            ++i;
            continue;
        }
        char32_t ch = 0;
        const std::size_t len = sequenceLength(data + i, size - i, ch);
        if (len == 0)
            return false;
        multi = true;
        i += len;
    }
    return multi;
}
} // namespace

std::size_t utf8ToCp1250InPlace(char* data, std::size_t size) {
    auto* bytes = reinterpret_cast<unsigned char*>(data);
    if (!isMultiByteUtf8(bytes, size))
        return size;
    std::size_t i = 0, w = 0;
    if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        i = 3;
    // Every character shrinks or keeps its length, so writing never overtakes reading.
    while (i < size) {
        char32_t ch = 0;
        i += sequenceLength(bytes + i, size - i, ch);
        const int b = unicodeToCp1250(ch);
        bytes[w++] = b < 0 ? static_cast<unsigned char>('?') : static_cast<unsigned char>(b);
    }
    return w;
}

std::string utf8ToCp1250(std::string_view bytes) {
    std::string text(bytes);
    text.resize(utf8ToCp1250InPlace(text.data(), text.size()));
    return text;
}
