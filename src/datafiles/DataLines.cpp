#include "datafiles/DataLines.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The dictionary has millions of short lines, so the splitter looks at 16 bytes at a time for
// the next byte below 14 (NUL, TAB, LF, CR and the rare other controls) and moves plain runs
// with one store each. Without SSE2 it goes byte by byte. Measured on the 57 MB Polish list
// (4.3 million lines, Release, median of 15 splits of the file in memory): 129 ms with SSE2,
// 306 ms byte by byte. Keep the vector path unless a simpler one measures as fast.

namespace {
inline bool isControl(char c) {
    return static_cast<unsigned char>(c) < 14;
}
inline bool isBlank(char c) {
    return c == '\r' || c == '\n' || c == ' ' || c == '\t';
}

#if defined(__SSE2__)
inline int controlMask(__m128i v) {
    const __m128i low = _mm_min_epu8(v, _mm_set1_epi8(13));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(low, v));
}
#endif

// An upper bound of the entries, so that the offsets are allocated once; pages of it that are
// never written cost no memory.
std::size_t maxEntries(const char* data, std::size_t n) {
    std::size_t count = 1, i = 0;
#if defined(__SSE2__)
    while (i + 16 <= n) {
        // Byte counters, folded into the total before any of them can overflow.
        __m128i counters = _mm_setzero_si128();
        for (int round = 0; round < 255 && i + 16 <= n; ++round, i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            const __m128i low = _mm_min_epu8(v, _mm_set1_epi8(13));
            counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(low, v));
        }
        const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
        count += std::size_t(_mm_cvtsi128_si32(sums)) +
                 std::size_t(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
#endif
    for (; i < n; ++i)
        count += isControl(data[i]);
    return count;
}
} // namespace

WordList splitDataLines(ByteBuffer bytes) {
    const std::size_t n = bytes.size();
    if (n > WordList::maxBytes)
        throw std::length_error("data file too large");
    if (n == 0)
        return {};
    char* const b = bytes.data();
    auto offsets = RawBuffer<std::uint32_t>::allocate(maxEntries(b, n) + 1);
    std::uint32_t* out = offsets.data();
    *out++ = 0;

    std::size_t i = 0, w = 0; // read and write positions; w never passes i
    while (i < n) {
        const std::size_t start = w;
        for (;;) {
#if defined(__SSE2__)
            if (i + 16 <= n) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
                const int mask = controlMask(v);
                // The store reaches w + 16 <= i + 16: only bytes already loaded are overwritten.
                // With a gap below 16 it would also cover the bytes after the control byte,
                // which are still to be read.
                if (mask == 0 || i - w >= 16) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(b + w), v);
                    if (mask == 0) {
                        w += 16;
                        i += 16;
                        continue;
                    }
                    const auto k = std::size_t(__builtin_ctz(unsigned(mask)));
                    w += k;
                    i += k;
                } else {
                    const auto stop = i + std::size_t(__builtin_ctz(unsigned(mask)));
                    while (i < stop)
                        b[w++] = b[i++];
                }
            } else
#endif
            {
                while (i < n && !isControl(b[i]))
                    b[w++] = b[i++];
                if (i == n)
                    break;
            }
            const char c = b[i];
            if (c == '\r' || c == '\n')
                break;
            if (c != '\0')
                b[w++] = c;
            ++i;
        }
        while (i < n && isBlank(b[i]))
            ++i;
        if (w != start)
            *out++ = static_cast<std::uint32_t>(w);
    }
    const auto count = std::size_t(out - offsets.data()) - 1;
    if (count == 0)
        return {};
    offsets.shrink(count + 1);
    bytes.shrink(w);
    return WordList(std::move(bytes), std::move(offsets), count);
}

WordList splitDataLines(std::string_view bytes) {
    ByteBuffer buffer = ByteBuffer::allocate(bytes.size());
    if (!bytes.empty())
        std::memcpy(buffer.data(), bytes.data(), bytes.size());
    return splitDataLines(std::move(buffer));
}

std::size_t flattenText(char* data, std::size_t size) {
    if (size == 0)
        return 0;
    const void* nul = std::memchr(data, 0, size);
    const std::size_t n = nul ? std::size_t(static_cast<const char*>(nul) - data) : size;
    for (std::size_t i = 0; i < n; ++i)
        if (data[i] == '\r' || data[i] == '\n' || data[i] == '\t')
            data[i] = ' ';
    return n;
}

std::string flattenText(std::string_view bytes) {
    std::string text(bytes);
    text.resize(flattenText(text.data(), text.size()));
    return text;
}
