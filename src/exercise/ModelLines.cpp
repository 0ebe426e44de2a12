/*
 * Stores model lines in one WordList and works out their total and longest lengths once, at
 * construction.
 */
#include "exercise/ModelLines.h"

#include <algorithm>

namespace {
WordList listOf(const std::vector<std::string>& lines) {
    WordListBuilder builder;
    // The byte total is summed first so that the builder can reserve all its room before any line
    // is added.
    std::size_t bytes = 0;
    for (const std::string& line : lines)
        bytes += line.size();
    builder.reserve(lines.size(), bytes);
    for (const std::string& line : lines)
        builder.add(line);
    return std::move(builder).finish();
}
} // namespace

ModelLines::ModelLines(WordList lines) : lines_(std::move(lines)) {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::size_t n = lines_[i].size();
        total_ += std::int64_t(n);
        longest_ = std::max(longest_, n);
    }
}

ModelLines::ModelLines(const std::vector<std::string>& lines) : ModelLines(listOf(lines)) {}
