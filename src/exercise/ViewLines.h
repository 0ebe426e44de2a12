// The lines of a text view in the order they are shown: model line k at index 2k with its typed
// line at 2k + 1 for every pair reached, then the model lines still to come. The model lines are
// shared and never copied; the typed lines are kept apart, so reaching the next pair costs the
// same in a text of any length.
#pragma once

#include "exercise/ModelLines.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ViewLines {
public:
    using const_iterator = LineIterator<ViewLines>;
    using iterator = const_iterator;

    ViewLines();
    explicit ViewLines(std::shared_ptr<const ModelLines> model,
                       std::vector<std::string> typed = {});

    std::size_t size() const { return model_->size() + typed_.size(); }
    bool empty() const { return size() == 0; }
    std::string_view operator[](std::size_t i) const {
        const std::size_t reached = typed_.size();
        if (i < 2 * reached)
            return i % 2 == 0 ? (*model_)[i / 2] : std::string_view(typed_[i / 2]);
        return (*model_)[i - reached];
    }
    // The typed line at index i, which must be odd and of a pair reached.
    std::string& typedLine(std::size_t i) { return typed_.at(i / 2); }
    const std::string& typedLine(std::size_t i) const { return typed_.at(i / 2); }
    const std::vector<std::string>& typedLines() const { return typed_; }
    // An empty typed line for the next model line without one.
    void addTypedLine();

    const ModelLines& model() const { return *model_; }
    const std::shared_ptr<const ModelLines>& sharedModel() const { return model_; }

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    friend bool operator==(const ViewLines& a, const std::vector<std::string>& b) {
        return sameLines(a, b);
    }
    friend bool operator==(const ViewLines& a, const ViewLines& b) { return sameLines(a, b); }

private:
    std::shared_ptr<const ModelLines> model_;
    std::vector<std::string> typed_;
};
