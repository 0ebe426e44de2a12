#include "datafiles/MatchingLines.h"

#include "datafiles/DataFileReader.h"
#include "datafiles/FileBytes.h"

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KALVO_WINDOWS 1
#endif

namespace {
enum Kind : unsigned char { Reject, Accept, LineEnd, Dropped };

inline bool isBlankChar(char c) {
    return c == '\r' || c == '\n' || c == ' ' || c == '\t';
}

const char* findLineEnd(const char* p, const char* end) {
    while (p < end && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

#if KALVO_WINDOWS
bool haveAvx2() {
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}

struct WindowMasks {
    std::uint64_t lineEnds; // CR or LF
    std::uint64_t bad;      // neither allowed nor a line end
    std::uint64_t special;  // space, TAB or NUL: the byte-wise rules decide
};

// One bit per byte of a 64-byte window. Membership of any byte in any set with three table
// lookups per 32 bytes: the low half of a byte picks a row of eight bits, one per value of the
// high half (two rows: high halves 0-7 and 8-15), and the high half picks the bit.
__attribute__((target("avx2"))) WindowMasks windowMasks(const char* p,
                                                        const unsigned char (&rows)[2][16]) {
    const __m256i rows0 =
        _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[0])));
    const __m256i rows1 =
        _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[1])));
    const __m256i bits =
        _mm256_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16,
                         32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
    const __m256i lowNibble = _mm256_set1_epi8(0x0F);
    WindowMasks m{0, 0, 0};
    for (int half = 0; half < 2; ++half) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * half));
        const __m256i lo = _mm256_and_si256(v, lowNibble);
        const __m256i hi = _mm256_and_si256(_mm256_srli_epi16(v, 4), lowNibble);
        const __m256i upper = _mm256_cmpgt_epi8(_mm256_setzero_si256(), v); // high half >= 8
        const __m256i row = _mm256_blendv_epi8(_mm256_shuffle_epi8(rows0, lo),
                                               _mm256_shuffle_epi8(rows1, lo), upper);
        const __m256i bit = _mm256_shuffle_epi8(bits, hi);
        const __m256i allowed = _mm256_cmpeq_epi8(_mm256_and_si256(row, bit), bit);
        const __m256i ends = _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n')),
                                             _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\r')));
        const __m256i special =
            _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(' ')),
                                            _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\t'))),
                            _mm256_cmpeq_epi8(v, _mm256_setzero_si256()));
        const int shift = 32 * half;
        const auto ok = std::uint32_t(_mm256_movemask_epi8(_mm256_or_si256(allowed, ends)));
        m.lineEnds |= std::uint64_t(std::uint32_t(_mm256_movemask_epi8(ends))) << shift;
        m.bad |= std::uint64_t(~ok) << shift;
        m.special |= std::uint64_t(std::uint32_t(_mm256_movemask_epi8(special))) << shift;
    }
    return m;
}

inline std::uint64_t below(int bit) {
    return (std::uint64_t(1) << bit) - 1;
}
#endif
} // namespace

MatchingLineSplitter::MatchingLineSplitter(const ByteSet& allowed) : lowHalfRows_{} {
    for (int b = 0; b < 256; ++b) {
        const bool in = allowed.contains(char(b));
        kind_[b] = in ? Accept : Reject;
        if (in)
            lowHalfRows_[b >> 7][b & 15] |= static_cast<unsigned char>(1u << ((b >> 4) & 7));
    }
    // A line end ends the line and a NUL byte is left out, whatever the set allows.
    kind_[std::size_t('\r')] = LineEnd;
    kind_[std::size_t('\n')] = LineEnd;
    kind_[0] = Dropped;
}

void MatchingLineSplitter::feed(std::string_view block) {
    const char* p = block.data();
    const char* const end = p + block.size();
    p = feedWindows(p, end);
    feedBytes(p, end);
}

// The rules byte by byte: the reference for the windows, and the way through any window that
// holds a space, a TAB or a NUL byte.
void MatchingLineSplitter::feedBytes(const char* p, const char* const end) {
    while (p < end) {
        switch (mode_) {
        case Mode::Blanks:
            while (p < end && isBlankChar(*p))
                ++p;
            if (p == end)
                return;
            mode_ = Mode::Line;
            [[fallthrough]];
        case Mode::Line:
            for (;;) {
                if (p == end)
                    return;
                const unsigned char kind = kind_[static_cast<unsigned char>(*p)];
                if (kind == Accept) {
                    line_.push_back(*p++);
                } else if (kind == Dropped) {
                    ++p;
                } else {
                    if (kind == LineEnd) {
                        if (!line_.empty())
                            out_.add(line_);
                        mode_ = Mode::Blanks;
                    } else {
                        mode_ = Mode::Rejected;
                    }
                    line_.clear();
                    ++p;
                    break;
                }
            }
            break;
        case Mode::Rejected:
            p = findLineEnd(p, end);
            if (p == end)
                return;
            ++p;
            mode_ = Mode::Blanks;
            break;
        }
    }
}

// A dictionary has millions of short lines and a lesson keeps a few hundred: deciding line by
// line costs a mispredicted branch per line. Here each window of 64 bytes becomes bit masks of
// line ends and of bytes not allowed, and only the lines that pass cost anything. Without
// spaces, TABs and NULs in a window, its blank skipping is only that of line ends, which makes
// empty lines.
const char* MatchingLineSplitter::feedWindows(const char* p, const char* const end) {
#if KALVO_WINDOWS
    if (!haveAvx2())
        return p;
    for (; end - p >= 64; p += 64) {
        const WindowMasks m = windowMasks(p, lowHalfRows_);
        if (m.special != 0) {
            feedBytes(p, p + 64);
            continue;
        }
        if (mode_ == Mode::Blanks)
            mode_ = Mode::Line; // line_ is empty
        if (m.lineEnds == 0) {
            if (mode_ == Mode::Line) {
                if (m.bad != 0) {
                    line_.clear();
                    mode_ = Mode::Rejected;
                } else {
                    line_.append(p, 64);
                }
            }
            continue;
        }
        const int first = __builtin_ctzll(m.lineEnds);
        const int last = 63 - __builtin_clzll(m.lineEnds);
        // The line that came into the window ends at its first line end.
        if (mode_ == Mode::Line && (m.bad & below(first)) == 0) {
            line_.append(p, std::size_t(first));
            if (!line_.empty())
                out_.add(line_);
        }
        line_.clear();
        // Whole lines inside the window: a line end is kept when the first line end or bad
        // byte after the previous line end is itself, and it does not follow right on it. The
        // sum carries from the byte after each line end through the plain bytes up to the
        // first line end or bad byte, and sets that bit.
        const std::uint64_t after = m.lineEnds << 1;
        const std::uint64_t stops = m.lineEnds | m.bad;
        for (std::uint64_t kept = (~stops + after) & m.lineEnds & ~after; kept != 0;
             kept &= kept - 1) {
            const int at = __builtin_ctzll(kept);
            const int start = 64 - __builtin_clzll(m.lineEnds & below(at));
            out_.add({p + start, std::size_t(at - start)});
        }
        // The line that goes on into the next window.
        if (last == 63) {
            mode_ = Mode::Blanks;
        } else if ((m.bad >> (last + 1)) != 0) {
            mode_ = Mode::Rejected;
        } else {
            mode_ = Mode::Line;
            line_.assign(p + last + 1, std::size_t(63 - last));
        }
    }
#endif
    return p;
}

WordList MatchingLineSplitter::finish() && {
    if (mode_ == Mode::Line && !line_.empty())
        out_.add(line_);
    line_.clear();
    return std::move(out_).finish();
}

FileContents<WordList> readDataFileMatching(const std::filesystem::path& path,
                                            const ByteSet& allowed) {
    MatchingLineSplitter splitter(allowed);
    if (!readFileBlocks(path, [&](std::string_view block) { splitter.feed(block); }))
        return {{}, unreadableFileNotice()};
    return {std::move(splitter).finish(), {}};
}
