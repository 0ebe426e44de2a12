#include "course/CourseItems.h"

#include "course/CourseKeys.h"
#include "course/CourseTokens.h"
#include "platform/Random.h"

#include <algorithm>
#include <unordered_set>

namespace {
bool isLetterByte(char c) {
    return courseCapital(c) != c || courseLower(c) != c;
}
bool isCapital(char c) {
    return courseLower(c) != c;
}

// Fitting entries of a list in order until `limit`, skipping those already taken. A scan of the
// dictionary starts at a random entry, so that lessons do not all draw from its first letters.
template <class Fits>
void collect(const WordList& list, bool fromRandomStart, std::size_t limit, Fits fits,
             std::vector<std::string_view>& out, std::unordered_set<std::string_view>& taken) {
    const std::size_t n = list.size();
    if (n == 0)
        return;
    const std::size_t start = fromRandomStart ? std::size_t(randomLong()) % n : 0;
    for (std::size_t k = 0; k < n && out.size() < limit; ++k) {
        const std::string_view word = list[(start + k) % n];
        if (word.size() >= 2 && fits(word) && taken.insert(word).second)
            out.push_back(word);
    }
}

std::string_view drawCommon(const std::vector<std::string_view>& words) {
    // Two draws, the lower kept: the common words (the front) come more often.
    const std::size_t a = std::size_t(randomLong()) % words.size();
    const std::size_t b = std::size_t(randomLong()) % words.size();
    return words[std::min(a, b)];
}
} // namespace

CourseItems::CourseItems(const ByteSet& included, char focus, const CourseWords& words)
    : included_(included), focus_(focus), tokens_(!isLetterByte(focus)),
      focusCapital_(isCapital(focus)) {
    for (int b = 0; b < 256; ++b)
        if (included.contains(char(b)) && isLetterByte(char(b)) && !isCapital(char(b)))
            letters_ += char(b);
    const auto plain = [&](std::string_view w) { return included_.containsAll(w); };
    std::unordered_set<std::string_view> taken;
    if (!tokens_) {
        const char lower = courseLower(focus);
        const auto holdsFocus = [&](std::string_view w) {
            if (focusCapital_)
                return (w[0] == lower || w[0] == focus) && included_.containsAll(w.substr(1));
            return w.find(focus) != std::string_view::npos && included_.containsAll(w);
        };
        collect(words.ranked, false, poolSize, holdsFocus, focusWords_, taken);
        if (focusWords_.size() < enoughWords)
            collect(words.dictionary, true, poolSize, holdsFocus, focusWords_, taken);
        if (focusWords_.size() >= enoughWords)
            return;
    }
    // Words for the tokens, or to fill between the few words with the focused key.
    taken.clear();
    const auto shortPlain = [&](std::string_view w) { return w.size() <= 10 && plain(w); };
    collect(words.ranked, false, poolSize, shortPlain, plainWords_, taken);
    if (plainWords_.size() < enoughWords)
        collect(words.dictionary, true, poolSize, shortPlain, plainWords_, taken);
    if (plainWords_.empty() && !letters_.empty())
        plainWords_.push_back(
            std::string_view(letters_).substr(0, std::min<std::size_t>(2, letters_.size())));
}

std::string CourseItems::capitalised(std::string_view word, bool focusWord) {
    std::string w(word);
    const char capital = courseCapital(w[0]);
    if (focusCapital_ && focusWord)
        w[0] = focus_;
    // Not where the capital would take the focused letter's only place in the word.
    else if (capital != w[0] && included_.contains(capital) && randomShort() % 4 == 0 &&
             !(focusWord && w[0] == focus_ && w.find(focus_, 1) == std::string::npos))
        w[0] = capital;
    return w;
}

std::string CourseItems::nextWord() {
    const bool focusTurn = everyItemHoldsFocus() || drawn_ % 2 == 0 || plainWords_.empty();
    ++drawn_;
    if (!focusTurn)
        return capitalised(drawCommon(plainWords_), false);
    if (!focusWords_.empty())
        return capitalised(drawCommon(focusWords_), true);
    // No real word holds the key: the key with an included letter, so that it is still typed.
    const char partner =
        letters_.empty() ? focus_ : letters_[std::size_t(randomShort()) % letters_.size()];
    return std::string{focus_, partner};
}

std::string CourseItems::next() {
    if (!tokens_)
        return nextWord();
    return makeCourseToken(focus_, included_, plainWords_);
}
