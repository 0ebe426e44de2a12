// libFuzzer target for reading a text file: which encoding is taken (UTF-16 with a byte-order
// mark, UTF-8 with fewer stray bytes than characters, else Windows-1250) and the text it gives,
// checked against Qt's UTF-16 decoder and the table of well-formed UTF-8 sequences.
#include "FuzzCheck.h"
#include "datafiles/DataFileReader.h"
#include "datafiles/Utf16Text.h"
#include "datafiles/Utf8Text.h"
#include "platform/Cp1250.h"

#include <QList>
#include <QStringDecoder>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {
std::filesystem::path file;

char cp1250Or(char32_t ch, char unknown) {
    const int b = unicodeToCp1250(ch);
    return b < 0 ? unknown : static_cast<char>(b);
}

// The byte ranges of the well-formed UTF-8 sequences, as the Unicode standard lists them.
struct Sequence {
    unsigned char lead0, lead1;
    unsigned char second0, second1;
    int length;
};
constexpr Sequence sequences[] = {
    {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3}, {0xE1, 0xEC, 0x80, 0xBF, 3},
    {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3}, {0xF0, 0xF0, 0x90, 0xBF, 4},
    {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
};

// Length of the well-formed multi-byte sequence at i, 0 when there is none.
int sequenceAt(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    for (const Sequence& q : sequences) {
        if (byte(i) < q.lead0 || byte(i) > q.lead1)
            continue;
        if (i + q.length > s.size() || byte(i + 1) < q.second0 || byte(i + 1) > q.second1)
            return 0;
        for (int k = 2; k < q.length; ++k)
            if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
                return 0;
        return q.length;
    }
    return 0;
}

char32_t decode(std::string_view s, std::size_t i, int length) {
    char32_t ch = static_cast<unsigned char>(s[i]) & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k)
        ch = ch << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return ch;
}

std::string expectedUtf8(std::string_view s) {
    std::size_t sequences = 0, stray = 0;
    for (std::size_t i = 0; i < s.size();) {
        const int length = sequenceAt(s, i);
        if (length > 0) {
            ++sequences;
            i += length;
        } else {
            stray += static_cast<unsigned char>(s[i]) >= 0x80;
            ++i;
        }
    }
    if (sequences == 0 || stray >= sequences)
        return std::string(s);
    std::string text;
    std::size_t i = s.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    while (i < s.size()) {
        const int length = sequenceAt(s, i);
        const auto byte = static_cast<unsigned char>(s[i]);
        if (length > 0)
            text += cp1250Or(decode(s, i, length), '?');
        else
            text += byte < 0x80 ? static_cast<char>(byte) : '?';
        i += length > 0 ? length : 1;
    }
    return text;
}

std::string expectedUtf16(std::string_view s) {
    const bool littleEndian = static_cast<unsigned char>(s[0]) == 0xFF;
    // Every unit after the mark counts, a second mark too. Qt passes unpaired surrogates on as
    // they are, and a pair gives a character past U+FFFF: none of them is in Windows-1250.
    QStringDecoder decoder(littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                           QStringDecoder::Flag::Stateless |
                               QStringDecoder::Flag::ConvertInitialBom);
    const std::size_t units = (s.size() - 2) / 2;
    const QString text = decoder.decode(QByteArrayView(s.data() + 2, qsizetype(2 * units)));
    std::string bytes;
    for (const uint ch : text.toUcs4())
        bytes += cp1250Or(ch, '?');
    // Qt would drop an odd last byte, or make U+FFFD of it: the reader shows it as '?'.
    if (s.size() % 2 != 0)
        bytes += '?';
    return bytes;
}

std::string flattened(std::string_view s) {
    std::string text;
    for (char c : s) {
        if (c == '\0')
            break;
        text += c == '\r' || c == '\n' || c == '\t' ? ' ' : c;
    }
    return text;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::filesystem::path dir = std::filesystem::is_directory("/dev/shm")
                                          ? "/dev/shm"
                                          : std::filesystem::temp_directory_path();
    file = dir / ("kalvo-fuzz-text-" + std::to_string(getpid()));
    std::atexit([] { std::filesystem::remove(file); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const bool utf16 = startsWithUtf16ByteOrderMark(bytes.data(), bytes.size());
    const std::string expected = utf16 ? expectedUtf16(bytes) : expectedUtf8(bytes);
    FUZZ_CHECK((utf16 ? utf16ToCp1250(bytes) : utf8ToCp1250(bytes)) == expected);

    // The whole reader, through a file as the program opens one.
    std::FILE* f = std::fopen(file.c_str(), "wb");
    FUZZ_CHECK(f != nullptr);
    FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
    FUZZ_CHECK(std::fclose(f) == 0);
    const FileContents<std::string> read = readTextFile(file);
    FUZZ_CHECK(read.value == flattened(expected));
    // A regular file has a size: the learner is never told it could not be read.
    FUZZ_CHECK(!read.notice);
    return 0;
}
