// Per expected character of one exercise: hits, misses, what came instead and how long it took.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct KeyCount {
    std::uint32_t hits = 0;
    std::uint32_t misses = 0;
    std::uint32_t timed = 0; // keystrokes with a time since the previous one
    std::uint64_t timeMs = 0;
    // What was typed instead, in the order first seen; a handful at most in practice.
    std::vector<std::pair<char, std::uint32_t>> wrong;
};

class KeyTally {
public:
    // sinceLastKeyMs is empty for the first key of an exercise and the key that ends a pause.
    void add(char expected, char typed, std::optional<std::int32_t> sinceLastKeyMs);
    const KeyCount& operator[](char expected) const { return keys_[std::uint8_t(expected)]; }

private:
    std::array<KeyCount, 256> keys_;
};
