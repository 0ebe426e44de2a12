// libFuzzer target for the line building of the generation layer: lines of random words, never
// longer than asked and empty only when no word fits, drawn exactly as the rule says (the same
// draws from the same seed), the same from a data file's word list as from a plain list.
#include "FuzzCheck.h"
#include "datafiles/DataLines.h"
#include "generation/WordLine.h"
#include "platform/Random.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {
// The rule, read from a fresh generator: the first entry that fits from a drawn index upwards,
// else downwards; then one drawn entry after another, each after a space, until one does not fit.
template <class Words>
std::string ruleLine(const Words& words, std::size_t maxLength) {
    if (words.size() == 0 || maxLength == 0)
        return {};
    const auto fits = [&](std::size_t i) { return std::string_view(words[i]).size() <= maxLength; };
    const std::size_t start = std::size_t(randomLong()) % words.size();
    std::size_t first = start;
    while (first < words.size() && !fits(first))
        ++first;
    if (first == words.size()) {
        for (first = start + 1; first-- > 0;)
            if (fits(first))
                break;
        if (first == std::size_t(-1))
            return {};
    }
    std::string line(words[first]);
    for (;;) {
        const std::string_view next = words[std::size_t(randomLong()) % words.size()];
        if (line.size() + 1 + next.size() > maxLength)
            return line;
        line.append(" ").append(next);
    }
}

template <class Words>
void checkLine(const Words& words, std::size_t maxLength, std::uint32_t seed) {
    randomSeed(seed);
    const std::string line = makeWordLine(words, maxLength);
    randomSeed(seed);
    FUZZ_CHECK(line == ruleLine(words, maxLength));
    FUZZ_CHECK(line.size() <= maxLength);
    bool anyFits = false;
    for (std::size_t i = 0; i < words.size(); ++i)
        anyFits |= std::string_view(words[i]).size() <= maxLength;
    FUZZ_CHECK(line.empty() == !anyFits);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5)
        return 0;
    // The first byte asks for a length, the program's 60 or any up to 127; the next four seed
    // the generator; the rest is a word list, one entry a line.
    const std::size_t maxLength = data[0] & 0x80 ? lineLength : data[0];
    std::uint32_t seed;
    std::memcpy(&seed, data + 1, sizeof seed);
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 5, size - 5);

    const WordList list = splitDataLines(bytes);
    std::vector<std::string> plain;
    for (std::size_t i = 0; i < list.size(); ++i)
        plain.emplace_back(list[i]);
    checkLine(list, maxLength, seed);
    checkLine(plain, maxLength, seed);
    randomSeed(seed);
    const std::string fromList = makeWordLine(list, maxLength);
    randomSeed(seed);
    FUZZ_CHECK(makeWordLine(plain, maxLength) == fromList);

    for (const std::string& line : makeWordLines(list, 3))
        FUZZ_CHECK(line.size() <= lineLength);
    return 0;
}
