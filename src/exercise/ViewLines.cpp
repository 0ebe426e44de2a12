/*
 * Builds and extends ViewLines while keeping the rule that typed lines never outnumber model
 * lines, so every typed line has a model line above it.
 */
#include "exercise/ViewLines.h"

#include <stdexcept>

namespace {
// One shared empty model keeps model_ non-null for both default and null-model construction.
const std::shared_ptr<const ModelLines>& noLines() {
    static const auto none = std::make_shared<const ModelLines>();
    return none;
}
} // namespace

ViewLines::ViewLines() : model_(noLines()) {}

ViewLines::ViewLines(std::shared_ptr<const ModelLines> model, std::vector<std::string> typed)
    : model_(model ? std::move(model) : noLines()), typed_(std::move(typed)) {
    if (typed_.size() > model_->size())
        throw std::invalid_argument("more typed lines than model lines");
}

void ViewLines::addTypedLine() {
    if (typed_.size() >= model_->size())
        throw std::logic_error("every model line has its typed line");
    typed_.emplace_back();
}
