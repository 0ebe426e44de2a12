/*
 * Counts each keystroke against its expected character and keeps the few distinct wrong characters
 * per key.
 */
#include "exercise/KeyTally.h"

#include <algorithm>

void KeyTally::add(char expected, char typed, std::optional<std::int32_t> sinceLastKeyMs) {
    // The cast to uint8_t sends a char above 127 to slots 128 to 255 of the 256, never to a
    // negative index.
    KeyCount& k = keys_[std::uint8_t(expected)];
    if (typed == expected) {
        ++k.hits;
    } else {
        ++k.misses;
        k.wrong.add(typed);
    }
    if (typed == expected && sinceLastKeyMs && *sinceLastKeyMs >= 0) {
        ++k.timed;
        k.timeMs += std::uint64_t(*sinceLastKeyMs);
    }
}

void WrongKeys::add(char typed) {
    const auto found = std::find_if(entries_.begin(), entries_.begin() + size_,
                                    [typed](const Entry& e) { return e.first == typed; });
    if (found != entries_.begin() + size_)
        ++found->second;
    else if (size_ < capacity)
        entries_[size_++] = {typed, 1};
}
