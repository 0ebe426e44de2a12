#include "exercise/KeyTally.h"

#include <algorithm>

void KeyTally::add(char expected, char typed, std::optional<std::int32_t> sinceLastKeyMs) {
    KeyCount& k = keys_[std::uint8_t(expected)];
    if (typed == expected) {
        ++k.hits;
    } else {
        ++k.misses;
        auto it = std::find_if(k.wrong.begin(), k.wrong.end(),
                               [typed](const auto& w) { return w.first == typed; });
        if (it == k.wrong.end())
            k.wrong.emplace_back(typed, 1);
        else
            ++it->second;
    }
    if (sinceLastKeyMs && *sinceLastKeyMs >= 0) {
        ++k.timed;
        k.timeMs += std::uint64_t(*sinceLastKeyMs);
    }
}
