// libFuzzer target for the byte work of the data file readers: line splitting and flattening,
// each checked against an independent rendering of its rule. The text conversions have
// fuzz_text_file.
#include "ByteRuleSplit.h"
#include "FuzzCheck.h"
#include "datafiles/DataLines.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {
void checkSplit(std::string_view bytes) {
    WordList list = splitDataLines(bytes);
    const auto expected = splitByteByByte(bytes);
    FUZZ_CHECK(list.size() == expected.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        FUZZ_CHECK(list[i] == expected[i]);
    // Replacing entries must leave every other entry as it was.
    if (list.size() >= 2) {
        list.replace(0, list[1]);
        list.replace(list.size() - 1, "x");
        FUZZ_CHECK(list[0] == expected[1]);
        for (std::size_t i = 1; i + 1 < list.size(); ++i)
            FUZZ_CHECK(list[i] == expected[i]);
        FUZZ_CHECK(list[list.size() - 1] == "x");
    }
}

void checkFlatten(std::string_view bytes) {
    std::string expected;
    for (char c : bytes) {
        if (c == '\0')
            break;
        expected += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
    }
    FUZZ_CHECK(flattenText(bytes) == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkSplit(bytes);
    checkFlatten(bytes);
    return 0;
}
