// Per expected character of one exercise: hits, misses, what came instead and how long it took.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

// What was typed instead of one key, in the order first seen: a handful at most in practice. Held
// in place, so that a keystroke never allocates; past `capacity` different characters the rest
// count as misses only.
class WrongKeys {
public:
    static constexpr std::size_t capacity = 8;
    using Entry = std::pair<char, std::uint32_t>;

    void add(char typed);
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Entry* begin() const { return entries_.data(); }
    const Entry* end() const { return entries_.data() + size_; }
    const Entry& operator[](std::size_t i) const { return entries_[i]; }

private:
    std::array<Entry, capacity> entries_{};
    std::size_t size_ = 0;
};

struct KeyCount {
    std::uint32_t hits = 0;
    std::uint32_t misses = 0;
    std::uint32_t timed = 0; // right keystrokes with a time since the previous one
    std::uint64_t timeMs = 0;
    WrongKeys wrong;
};

class KeyTally {
public:
    // sinceLastKeyMs is empty for a key without a meaningful time (the first of a line, the one
    // that ends a pause, one after a long wait); only a right key's time counts.
    void add(char expected, char typed, std::optional<std::int32_t> sinceLastKeyMs);
    const KeyCount& operator[](char expected) const { return keys_[std::uint8_t(expected)]; }

private:
    std::array<KeyCount, 256> keys_;
};
