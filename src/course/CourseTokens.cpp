#include "course/CourseTokens.h"

#include "platform/Random.h"

#include <algorithm>
#include <array>

namespace {
// W stands for a word, N for a number; every other character but the space is typed as it is.
constexpr std::array<std::string_view, 58> tokenPatterns{
    "(W)",     "W(W)",    "W();",      "W(N)",      "[W]",        "W[N]",     "W[N] = W;", "{W}",
    "{W: N}",  "'W'",     "\"W\"",     "W(\"W\");", "W['W']",     "W;",       "W = W;",    "W = N;",
    "W += N;", "W: W",    "W, W",      "W.W",       "W.W();",     "W + W",    "W - N",     "W * N",
    "W / N",   "(W + N)", "W\\W",      "W | W",     "W || W",     "W & W",    "W && W",    "!W",
    "W != W",  "W?",      "W ? W : N", "W_W",       "#W",         "@W",       "$W",        "N%",
    "W % N",   "W ^ W",   "~W",        "`W`",       "N",          "W N",      "W == N",    "W::W",
    "W++;",    "--W;",    "N, N",      "N.N",       "W = N + N;", "W(W, N);", "{ W = N }", "W[N];",
    "W - W",   "'N'"};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool usable(std::string_view pattern, char focus, const ByteSet& included, bool haveDigits) {
    bool holdsFocus = false, number = false;
    for (char c : pattern) {
        if (c == 'N')
            number = true;
        else if (c != 'W' && c != ' ' && !included.contains(c))
            return false;
        holdsFocus |= c == focus;
    }
    if (number && !haveDigits)
        return false;
    return holdsFocus || (number && isDigit(focus));
}

std::string_view drawWord(const std::vector<std::string_view>& words) {
    // Two draws, the lower kept: common words (the front of the list) come more often.
    const std::size_t a = std::size_t(randomLong()) % words.size();
    const std::size_t b = std::size_t(randomLong()) % words.size();
    return words[std::min(a, b)];
}

// One to three included digits, one of them the focus when the focus is a digit.
std::string drawNumber(char focus, const std::string& digits) {
    std::string number;
    const int length = 1 + randomShort() % 3;
    for (int i = 0; i < length; ++i)
        number += digits[std::size_t(randomShort()) % digits.size()];
    if (isDigit(focus))
        number[std::size_t(randomShort()) % number.size()] = focus;
    return number;
}
} // namespace

std::vector<std::string_view> usableTokenPatterns(char focus, const ByteSet& included) {
    bool haveDigits = false;
    for (char d = '0'; d <= '9'; ++d)
        haveDigits |= included.contains(d);
    std::vector<std::string_view> patterns;
    for (std::string_view p : tokenPatterns)
        if (usable(p, focus, included, haveDigits))
            patterns.push_back(p);
    return patterns;
}

std::string makeCourseToken(char focus, const ByteSet& included,
                            const std::vector<std::string_view>& words) {
    std::string digits;
    for (char d = '0'; d <= '9'; ++d)
        if (included.contains(d))
            digits += d;
    const std::vector<std::string_view> patterns = usableTokenPatterns(focus, included);
    // A key put in by hand without its pair: the key after a word.
    const std::string_view pattern = patterns.empty()
                                         ? std::string_view{}
                                         : patterns[std::size_t(randomShort()) % patterns.size()];
    std::string token;
    if (pattern.empty())
        return std::string(drawWord(words)) + focus;
    for (char c : pattern) {
        if (c == 'W')
            token += drawWord(words);
        else if (c == 'N')
            token += drawNumber(focus, digits);
        else
            token += c;
    }
    return token;
}
