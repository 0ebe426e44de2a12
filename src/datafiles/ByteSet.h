// A set of byte values, such as the characters a lesson allows.
#pragma once

#include <array>
#include <string_view>

class ByteSet {
public:
    ByteSet() = default;
    explicit ByteSet(std::string_view bytes) {
        for (char c : bytes)
            in_[static_cast<unsigned char>(c)] = true;
    }
    bool contains(char c) const { return in_[static_cast<unsigned char>(c)]; }
    bool containsAll(std::string_view text) const {
        for (char c : text)
            if (!contains(c))
                return false;
        return true;
    }

private:
    std::array<bool, 256> in_{};
};
