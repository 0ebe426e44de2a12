/*
 * Each line starts with a random first word that fits and then gets random words until one would
 * overflow. One template serves both word-list types, and wordLines repeats it count times at
 * lineLength.
 */
#include "generation/WordLine.h"

#include "platform/Random.h"

#include <string_view>

namespace {
std::size_t drawIndex(std::size_t count) {
    return static_cast<std::size_t>(randomLong()) % count;
}

template <class Words>
std::string wordLine(const Words& words, std::size_t maxLength) {
    const std::size_t count = words.size();
    if (count == 0 || maxLength == 0)
        return {};
    const std::size_t start = drawIndex(count);
    std::size_t first = start;
    // Scans upward from the drawn index for an entry no longer than maxLength. For example, with
    // count 5, start 3 and entries 3 and 4 too long, first reaches 5 and the downward scan begins.
    while (first < count && std::string_view(words[first]).size() > maxLength)
        ++first;
    if (first == count) {
        first = start;
        while (first > 0 && std::string_view(words[first]).size() > maxLength)
            --first;
        // The loop stops at index 0 without testing it, so it is checked here; failing here means
        // no entry in the whole list fits.
        if (std::string_view(words[first]).size() > maxLength)
            return {};
    }
    std::string line(words[first]);
    for (;;) {
        const std::string_view word = words[drawIndex(count)];
        // Stops at the first drawn word that would overflow, even when a shorter word could still
        // fit; the 1 is the separating space.
        if (line.size() + 1 + word.size() > maxLength)
            return line;
        line += ' ';
        line += word;
    }
}

template <class Words>
std::vector<std::string> wordLines(const Words& words, int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(wordLine(words, lineLength));
    return lines;
}
} // namespace

std::string makeWordLine(const WordList& words, std::size_t maxLength) {
    return wordLine(words, maxLength);
}
std::string makeWordLine(const std::vector<std::string>& words, std::size_t maxLength) {
    return wordLine(words, maxLength);
}
std::vector<std::string> makeWordLines(const WordList& words, int count) {
    return wordLines(words, count);
}
std::vector<std::string> makeWordLines(const std::vector<std::string>& words, int count) {
    return wordLines(words, count);
}
