// The lines of a data file: one byte buffer with 32-bit offsets, no allocation per entry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class WordList {
public:
    std::size_t size() const { return offsets_.empty() ? 0 : offsets_.size() - 1; }
    bool empty() const { return size() == 0; }
    std::string_view operator[](std::size_t i) const {
        return {buffer_.data() + offsets_[i], offsets_[i + 1] - offsets_[i]};
    }

private:
    friend class WordListBuilder;
    std::string buffer_;                // entries back to back
    std::vector<std::uint32_t> offsets_; // size() + 1 offsets into buffer_
};
