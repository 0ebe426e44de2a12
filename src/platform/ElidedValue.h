// Values quoted in messages, cut so that a box stays quick to show and readable.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t elidedValueLength = 60;

// A Windows-1250 value as a message quotes it: its first 60 characters and "…" when longer.
inline std::string elidedValue(std::string_view value) {
    if (value.size() <= elidedValueLength)
        return std::string(value);
    std::string cut(value.substr(0, elidedValueLength));
    cut += '\x85'; // "…"
    return cut;
}
