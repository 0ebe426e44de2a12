#include "datafiles/Utf8Text.h"

#include "platform/Cp1250.h"

#include <array>
#include <cstdint>
#include <cstring>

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

bool isContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Two-byte sequences hold every Polish letter, so they take a short path in both passes.
bool isTwoByte(const unsigned char* p, std::size_t left) {
    return p[0] >= 0xC2 && p[0] <= 0xDF && left >= 2 && isContinuation(p[1]);
}

// The Windows-1250 byte of every character below U+0800, or -1.
const std::array<std::int16_t, 0x800>& shortCharacters() {
    static const auto table = [] {
        std::array<std::int16_t, 0x800> t{};
        for (char32_t ch = 0; ch < t.size(); ++ch)
            t[ch] = std::int16_t(unicodeToCp1250(ch));
        return t;
    }();
    return table;
}

bool asciiWord(const unsigned char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return (word & 0x8080808080808080u) == 0;
}

// The well-formed multi-byte sequences of data and the bytes that belong to none.
struct Utf8Census {
    std::size_t multiByte = 0;
    std::size_t invalid = 0;
};

// Stops early once invalid bytes outnumber every multi-byte sequence the rest could still hold,
// which a Windows-1250 text with Polish letters reaches soon.
Utf8Census takeCensus(const unsigned char* data, std::size_t size) {
    Utf8Census c;
    for (std::size_t i = 0; i < size;) {
        if (i + 8 <= size && asciiWord(data + i)) {
            i += 8;
            continue;
        }
        if (data[i] < 0x80) {
            ++i;
            continue;
        }
        std::size_t len = 2;
        char32_t ch = 0;
        if (!isTwoByte(data + i, size - i))
            len = sequenceLength(data + i, size - i, ch);
        if (len == 0) {
            ++c.invalid;
            ++i;
            if (c.invalid >= c.multiByte + (size - i) / 2)
                return c;
        } else {
            ++c.multiByte;
            i += len;
        }
    }
    return c;
}
} // namespace

std::size_t utf8ToCp1250InPlace(char* data, std::size_t size) {
    auto* bytes = reinterpret_cast<unsigned char*>(data);
    const Utf8Census census = takeCensus(bytes, size);
    // A few stray bytes in a text edited with mixed tools; a Windows-1250 text has far more.
    if (census.multiByte == 0 || census.invalid >= census.multiByte)
        return size;
    const auto& table = shortCharacters();
    std::size_t i = 0, w = 0;
    if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        i = 3;
    // Every character shrinks or keeps its length, so writing never overtakes reading.
    while (i < size) {
        const unsigned char b0 = bytes[i];
        int b;
        if (b0 < 0x80) {
            b = b0;
            ++i;
        } else if (isTwoByte(bytes + i, size - i)) {
            b = table[std::size_t(b0 & 0x1F) << 6 | (bytes[i + 1] & 0x3F)];
            i += 2;
        } else {
            char32_t ch = 0;
            const std::size_t len = sequenceLength(bytes + i, size - i, ch);
            b = len == 0 ? -1 : unicodeToCp1250(ch);
            i += len == 0 ? 1 : len;
        }
        bytes[w++] = b < 0 ? static_cast<unsigned char>('?') : static_cast<unsigned char>(b);
    }
    return w;
}

std::string utf8ToCp1250(std::string_view bytes) {
    std::string text(bytes);
    text.resize(utf8ToCp1250InPlace(text.data(), text.size()));
    return text;
}
