#include "datafiles/WordList.h"

#include <cstring>
#include <stdexcept>

WordList::WordList(ByteBuffer bytes, std::vector<std::uint32_t> offsets)
    : bytes_(std::move(bytes)), offsets_(std::move(offsets)) {}

WordList::WordList(const WordList& other) : offsets_(other.offsets_) {
    const std::size_t used = offsets_.empty() ? 0 : (offsets_.back() & offsetMask);
    if (used > 0) {
        bytes_ = ByteBuffer::allocate(used);
        std::memcpy(bytes_.data(), other.bytes_.data(), used);
    }
    if (other.replaced_)
        replaced_ =
            std::make_unique<std::unordered_map<std::size_t, std::string>>(*other.replaced_);
}

WordList& WordList::operator=(const WordList& other) {
    if (this != &other)
        *this = WordList(other);
    return *this;
}

void WordList::replace(std::size_t i, std::string_view text) {
    if (i >= size())
        throw std::out_of_range("WordList::replace");
    std::string copy(text); // text may be a view of this very entry
    if (!replaced_)
        replaced_ = std::make_unique<std::unordered_map<std::size_t, std::string>>();
    (*replaced_)[i] = std::move(copy);
    offsets_[i] |= replacedFlag;
}

std::string_view WordList::replacedEntry(std::size_t i) const {
    return replaced_->at(i);
}

void WordListBuilder::reserve(std::size_t entries, std::size_t bytes) {
    offsets_.reserve(entries + 1);
    bytes_.grow(bytes);
}

void WordListBuilder::add(std::string_view entry) {
    if (entry.size() > WordList::maxBytes - used_)
        throw std::length_error("WordList too large");
    const std::size_t needed = used_ + entry.size();
    if (needed > bytes_.size())
        bytes_.grow(std::max(needed, bytes_.size() * 2));
    if (!entry.empty())
        std::memcpy(bytes_.data() + used_, entry.data(), entry.size());
    used_ = needed;
    offsets_.push_back(static_cast<std::uint32_t>(used_));
}

WordList WordListBuilder::finish() && {
    bytes_.shrink(used_);
    WordList list(std::move(bytes_), std::move(offsets_));
    used_ = 0;
    offsets_.assign(1, 0);
    return list;
}
