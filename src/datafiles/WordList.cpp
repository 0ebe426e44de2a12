/*
 * Keeps entries back to back in one byte buffer, indexed by count_ + 1 offsets. A replaced entry
 * is held aside in a map and marked by the top bit of its start offset. The builder appends
 * entries, doubling both buffers as needed, and finish trims them to what was used and hands them
 * to the list. Copying duplicates only the used offsets and bytes plus the map, while moving takes
 * the buffers and leaves the source with a count of 0.
 */
#include "datafiles/WordList.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

WordList::WordList(ByteBuffer bytes, RawBuffer<std::uint32_t> offsets, std::size_t count)
    : bytes_(std::move(bytes)), offsets_(std::move(offsets)), count_(count) {}

WordList::WordList(const WordList& other) : count_(other.count_) {
    if (count_ == 0)
        return;
    offsets_ = RawBuffer<std::uint32_t>::allocate(count_ + 1);
    std::memcpy(offsets_.data(), other.offsets_.data(), (count_ + 1) * sizeof(std::uint32_t));
    // offsets_[count_] never carries the replaced flag, because replace marks only indices below
    // count_.
    const std::size_t used = offsets_[count_];
    if (used > 0) {
        bytes_ = ByteBuffer::allocate(used);
        std::memcpy(bytes_.data(), other.bytes_.data(), used);
    }
    if (other.replaced_)
        replaced_ =
            std::make_unique<std::unordered_map<std::size_t, std::string>>(*other.replaced_);
}

WordList& WordList::operator=(const WordList& other) {
    // Copying into a temporary first means a throwing copy leaves this list unchanged.
    if (this != &other)
        *this = WordList(other);
    return *this;
}

WordList::WordList(WordList&& other) noexcept
    : bytes_(std::move(other.bytes_)), offsets_(std::move(other.offsets_)),
      count_(std::exchange(other.count_, 0)), replaced_(std::move(other.replaced_)) {}

WordList& WordList::operator=(WordList&& other) noexcept {
    bytes_ = std::move(other.bytes_);
    offsets_ = std::move(other.offsets_);
    count_ = std::exchange(other.count_, 0);
    replaced_ = std::move(other.replaced_);
    return *this;
}

void WordList::replace(std::size_t i, std::string_view text) {
    if (i >= count_)
        throw std::out_of_range("WordList::replace");
    std::string copy(text); // text may be a view of this very entry
    if (!replaced_)
        replaced_ = std::make_unique<std::unordered_map<std::size_t, std::string>>();
    (*replaced_)[i] = std::move(copy);
    // This offset is also the end of entry i - 1, which is why readers mask end offsets with
    // offsetMask.
    offsets_[i] |= replacedFlag;
}

std::span<char> WordList::mutableEntry(std::size_t i) {
    if (i >= count_)
        throw std::out_of_range("WordList::mutableEntry");
    const std::uint32_t start = offsets_[i];
    if (start & replacedFlag) {
        std::string& text = replaced_->at(i);
        return {text.data(), text.size()};
    }
    return {bytes_.data() + start, (offsets_[i + 1] & offsetMask) - start};
}

std::string_view WordList::replacedEntry(std::size_t i) const {
    return replaced_->at(i);
}

void WordListBuilder::reserve(std::size_t entries, std::size_t bytes) {
    offsets_.grow(entries + 1);
    bytes_.grow(bytes);
}

void WordListBuilder::add(std::string_view entry) {
    // Comparing against maxBytes - used_ cannot overflow, and with maxBytes at 0x7FFFFFFF every
    // offset stays below replacedFlag.
    if (entry.size() > WordList::maxBytes - used_)
        throw std::length_error("WordList too large");
    const std::size_t needed = used_ + entry.size();
    if (needed > bytes_.size())
        bytes_.grow(std::max(needed, bytes_.size() * 2));
    if (count_ + 2 > offsets_.size())
        offsets_.grow(std::max<std::size_t>(16, offsets_.size() * 2));
    if (!entry.empty())
        std::memcpy(bytes_.data() + used_, entry.data(), entry.size());
    offsets_[0] = 0;
    used_ = needed;
    offsets_[++count_] = static_cast<std::uint32_t>(used_);
}

WordList WordListBuilder::finish() && {
    // An empty builder gives a default list without buffers; otherwise the builder ends with used_
    // and count_ at zero.
    if (count_ == 0)
        return {};
    bytes_.shrink(used_);
    offsets_.shrink(count_ + 1);
    WordList list(std::move(bytes_), std::move(offsets_), count_);
    used_ = 0;
    count_ = 0;
    return list;
}
