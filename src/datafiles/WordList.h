// The lines of a data file: one byte buffer with 32-bit offsets, no allocation per entry.
#pragma once

#include "datafiles/ByteBuffer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

class WordList {
public:
    // Entries are limited to this many bytes in all; data files are far below it.
    static constexpr std::size_t maxBytes = 0x7FFFFFFF;

    WordList() = default;
    // Entry i is bytes [offsets[i], offsets[i + 1]); offsets ascend from 0 and end at or below
    // bytes.size() and maxBytes. Either buffer may be larger than that; the rest is unused.
    WordList(ByteBuffer bytes, RawBuffer<std::uint32_t> offsets, std::size_t count);

    WordList(const WordList& other);
    WordList& operator=(const WordList& other);
    WordList(WordList&& other) noexcept;
    WordList& operator=(WordList&& other) noexcept;

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::string_view operator[](std::size_t i) const {
        const std::uint32_t start = offsets_[i];
        if (start & replacedFlag) [[unlikely]]
            return replacedEntry(i);
        return {bytes_.data() + start, (offsets_[i + 1] & offsetMask) - start};
    }

    // Entry i reads as text from now on. The shared buffer is left alone and the text kept
    // aside, so replacing a few entries of a large dictionary copies nothing else.
    void replace(std::size_t i, std::string_view text);
    // Entry i's bytes, to change in place: cheap for any number of entries, and the length stays.
    std::span<char> mutableEntry(std::size_t i);

private:
    // The top bit of an entry's start offset marks it as replaced.
    static constexpr std::uint32_t replacedFlag = 0x80000000u;
    static constexpr std::uint32_t offsetMask = 0x7FFFFFFFu;

    std::string_view replacedEntry(std::size_t i) const;

    ByteBuffer bytes_;                 // entries back to back
    RawBuffer<std::uint32_t> offsets_; // count_ + 1 offsets into bytes_
    std::size_t count_ = 0;
    std::unique_ptr<std::unordered_map<std::size_t, std::string>> replaced_;
};

// Builds a WordList entry by entry, for lists that do not come from a file.
class WordListBuilder {
public:
    void reserve(std::size_t entries, std::size_t bytes);
    // Throws std::length_error past WordList::maxBytes.
    void add(std::string_view entry);
    std::size_t size() const { return count_; }
    WordList finish() &&;

private:
    ByteBuffer bytes_;
    RawBuffer<std::uint32_t> offsets_;
    std::size_t used_ = 0;
    std::size_t count_ = 0;
};
