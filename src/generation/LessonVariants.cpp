/*
 * Applies the random changes of the punctuation and capital lessons to candidate words, with every
 * index drawn by drawCandidateIndex.
 */
#include "generation/LessonVariants.h"

#include "platform/Random.h"

#include <span>
#include <string>
#include <string_view>

namespace {
// The count must be nonzero. Both callers draw only while it is positive, since the mark entry
// makes it at least one.
std::size_t drawCandidateIndex(std::size_t count) {
    return static_cast<std::size_t>(randomLong()) % count;
}
} // namespace

WordList addPunctuationMark(WordList candidates, char mark) {
    WordListBuilder builder;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        builder.add(candidates[i]);
    builder.add(std::string_view(&mark, 1));
    WordList marked = std::move(builder).finish();
    // For example, eight candidates plus the mark make nine entries, so three draws append the
    // mark.
    const std::size_t count = marked.size();
    for (std::size_t n = count / 3; n > 0; --n) {
        const std::size_t i = drawCandidateIndex(count);
        marked.replace(i, std::string(marked[i]) + mark);
    }
    return marked;
}

void capitaliseFirstLetters(WordList& candidates) {
    const std::size_t count = candidates.size();
    for (std::size_t n = count; n > 0; --n) {
        char& first = candidates.mutableEntry(drawCandidateIndex(count)).front();
        if (first >= 'a' && first <= 'z')
            first = static_cast<char>(first - 'a' + 'A');
    }
}
