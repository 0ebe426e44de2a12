// The model lines of an exercise, kept once in one compact store that the running view and the
// restart command share, however long the text.
#pragma once

#include "datafiles/WordList.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// Walks any list that answers size() and operator[] with string views.
template <class List>
class LineIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    LineIterator() = default;
    LineIterator(const List* list, std::size_t index) : list_(list), index_(index) {}
    std::string_view operator*() const { return (*list_)[index_]; }
    LineIterator& operator++() {
        ++index_;
        return *this;
    }
    LineIterator operator++(int) {
        LineIterator old = *this;
        ++index_;
        return old;
    }
    bool operator==(const LineIterator& other) const { return index_ == other.index_; }

private:
    const List* list_ = nullptr;
    std::size_t index_ = 0;
};

// Compares line by line with any list of strings.
template <class List, class Strings>
bool sameLines(const List& list, const Strings& strings) {
    if (list.size() != strings.size())
        return false;
    std::size_t i = 0;
    for (const auto& s : strings)
        if (list[i++] != std::string_view(s))
            return false;
    return true;
}

class ModelLines {
public:
    using const_iterator = LineIterator<ModelLines>;
    using iterator = const_iterator;

    ModelLines() = default;
    explicit ModelLines(WordList lines);
    explicit ModelLines(const std::vector<std::string>& lines);

    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    std::string_view operator[](std::size_t i) const { return lines_[i]; }
    // The characters of all lines together.
    std::int64_t totalLength() const { return total_; }
    std::size_t longestLength() const { return longest_; }

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    friend bool operator==(const ModelLines& a, const std::vector<std::string>& b) {
        return sameLines(a, b);
    }
    friend bool operator==(const ModelLines& a, const ModelLines& b) { return sameLines(a, b); }

private:
    WordList lines_;
    std::int64_t total_ = 0;
    std::size_t longest_ = 0;
};
