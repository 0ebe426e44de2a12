#include "datafiles/DataLines.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {
constexpr std::uint64_t ones = 0x0101010101010101ull;
constexpr std::uint64_t highs = 0x8080808080808080ull;

// High bit set in every byte below 14 (NUL, TAB, LF, CR and the rarer controls), the lowest
// flagged byte exact; higher flags may be false only next to a true one.
inline std::uint64_t controlBytes(std::uint64_t x) {
    return (x - 14 * ones) & ~x & highs;
}

inline std::uint64_t load(const char* p) {
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    if constexpr (std::endian::native == std::endian::big)
        x = __builtin_bswap64(x);
    return x;
}

// An upper bound of the entries, so that the offsets are allocated once.
std::size_t maxEntries(const char* data, std::size_t n) {
    std::size_t count = 1, i = 0;
    for (; i + 8 <= n; i += 8)
        count += std::size_t(std::popcount(controlBytes(load(data + i))));
    for (; i < n; ++i)
        count += static_cast<unsigned char>(data[i]) < 14;
    return count;
}

inline bool isBlank(char c) {
    return c == '\r' || c == '\n' || c == ' ' || c == '\t';
}
} // namespace

WordList splitDataLines(ByteBuffer bytes) {
    const std::size_t n = bytes.size();
    if (n > WordList::maxBytes)
        throw std::length_error("data file too large");
    char* b = bytes.data();
    std::vector<std::uint32_t> offsets;
    offsets.reserve(maxEntries(b, n) + 1);
    offsets.push_back(0);

    std::size_t i = 0, w = 0; // read and write positions; w never passes i
    while (i < n) {
        const std::size_t start = w;
        // The line up to CR or LF, eight bytes at a time while nothing special is in sight.
        for (;;) {
            if (i + 8 <= n) {
                const std::uint64_t x = load(b + i);
                const std::uint64_t special = controlBytes(x);
                if (special == 0) {
                    // Bytes past w + 8 stay untouched, and w <= i, so nothing unread is lost.
                    if (w != i)
                        std::memmove(b + w, b + i, 8);
                    w += 8;
                    i += 8;
                    continue;
                }
                const std::size_t k = std::size_t(std::countr_zero(special)) / 8;
                if (w != i)
                    std::memmove(b + w, b + i, k);
                w += k;
                i += k;
            } else {
                while (i < n && static_cast<unsigned char>(b[i]) >= 14)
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
            offsets.push_back(static_cast<std::uint32_t>(w));
    }
    bytes.shrink(w);
    return WordList(std::move(bytes), std::move(offsets));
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
