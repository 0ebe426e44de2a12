// libFuzzer target for the byte work of the data file readers: line splitting, flattening and
// the UTF-8 text conversion, each checked against an independent rendering of its rule.
#include "ByteRuleSplit.h"
#include "datafiles/DataLines.h"
#include "datafiles/Utf8Text.h"
#include "platform/Cp1250.h"

#include <QStringDecoder>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {
void check(bool ok) {
    if (!ok)
        std::abort();
}


void checkSplit(std::string_view bytes) {
    WordList list = splitDataLines(bytes);
    const auto expected = splitByteByByte(bytes);
    check(list.size() == expected.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        check(list[i] == expected[i]);
    // Replacing entries must leave every other entry as it was.
    if (list.size() >= 2) {
        list.replace(0, list[1]);
        list.replace(list.size() - 1, "x");
        check(list[0] == expected[1]);
        for (std::size_t i = 1; i + 1 < list.size(); ++i)
            check(list[i] == expected[i]);
        check(list[list.size() - 1] == "x");
    }
}

void checkFlatten(std::string_view bytes) {
    std::string expected;
    for (char c : bytes) {
        if (c == '\0')
            break;
        expected += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
    }
    check(flattenText(bytes) == expected);
}

// Qt's strict decoder decides what UTF-8 is; it drops a leading byte-order mark itself.
void checkUtf8(std::string_view bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    bool multiByte = false;
    for (char c : bytes)
        multiByte |= static_cast<unsigned char>(c) >= 0x80;
    const std::string expected =
        !decoder.hasError() && multiByte ? toCp1250(text, '?') : std::string(bytes);
    check(utf8ToCp1250(bytes) == expected);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkSplit(bytes);
    checkFlatten(bytes);
    checkUtf8(bytes);
    return 0;
}
