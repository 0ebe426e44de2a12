/*
 * Converts UTF-16 text that begins with a byte-order mark into Windows-1250 bytes in the same
 * buffer. The mark picks the byte order, and each 16-bit unit goes through unicodeToCp1250, with a
 * surrogate pair collapsing to one '?'. utf16ToCp1250 copies its input and converts only when the
 * mark is there.
 */
#include "datafiles/Utf16Text.h"

#include "platform/Cp1250.h"

namespace {
bool isHighSurrogate(char32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(char32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}
} // namespace

bool startsWithUtf16ByteOrderMark(const char* data, std::size_t size) {
    if (size < 2)
        return false;
    const auto b0 = static_cast<unsigned char>(data[0]), b1 = static_cast<unsigned char>(data[1]);
    return (b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF);
}

std::size_t utf16ToCp1250InPlace(char* data, std::size_t size) {
    auto* bytes = reinterpret_cast<unsigned char*>(data);
    // Only FF FE is taken as little-endian; any other first byte is read as FE FF.
    const bool littleEndian = bytes[0] == 0xFF;
    const auto unit = [&](std::size_t i) -> char32_t {
        return littleEndian ? char32_t(bytes[i]) | char32_t(bytes[i + 1]) << 8
                            : char32_t(bytes[i]) << 8 | char32_t(bytes[i + 1]);
    };
    // Every character takes at least two bytes and is written as one: writing stays behind.
    std::size_t i = 2, w = 0;
    // Reading starts past the two mark bytes, so the mark is not written.
    for (; i + 2 <= size; i += 2) {
        const char32_t u = unit(i);
        int b = -1;
        if (isHighSurrogate(u)) {
            // A pair is one character past U+FFFF, which Windows-1250 never holds.
            if (i + 4 <= size && isLowSurrogate(unit(i + 2)))
                i += 2;
        } else if (!isLowSurrogate(u)) {
            b = unicodeToCp1250(u);
        }
        // A surrogate, paired or not, leaves b at -1 and writes one '?': D83D DE00 moves i on by 4
        // and w by 1.
        bytes[w++] = b < 0 ? static_cast<unsigned char>('?') : static_cast<unsigned char>(b);
    }
    // An odd last byte, such as byte 4 of a 5-byte input, is left over by the loop and becomes
    // '?'.
    if (i < size)
        bytes[w++] = '?';
    return w;
}

std::string utf16ToCp1250(std::string_view bytes) {
    std::string text(bytes);
    if (!startsWithUtf16ByteOrderMark(text.data(), text.size()))
        return text;
    text.resize(utf16ToCp1250InPlace(text.data(), text.size()));
    return text;
}
