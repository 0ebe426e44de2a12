#include "course/CourseKeys.h"

#include "keyboard/PolishLetters.h"

#include <algorithm>
#include <array>

namespace {
constexpr int firstLetters = 6;

bool isAltGrLetter(char c) {
    return findPolishLetter(lowerPolishLetters, {&c, 1}) != nullptr;
}

// The Latin key an AltGr letter is typed on (ź is on x).
char baseLetter(char c) {
    const PolishLetter* p = findPolishLetter(lowerPolishLetters, {&c, 1});
    return p ? p->target[0] : c;
}

std::string alphabetOf(CourseLanguage language) {
    std::string letters;
    for (char c = 'a'; c <= 'z'; ++c)
        letters += c;
    if (language == CourseLanguage::Polish)
        for (const PolishLetter& p : lowerPolishLetters)
            letters += p.letter;
    return letters;
}

// The number row from the left: each new digit sits beside one already learned, and the word
// lists hold too few numbers to rank the digits by use.
constexpr const char* digitOrder = "1234567890";

// Roughly by how often each appears in program source: calls, statement ends, member access
// and argument lists first; bracket pairs join together.
constexpr std::array symbolSteps{"()", ";",  ".",  ",", "=", "\"", "_", "'", "-",
                                 "{}", "[]", ":",  "+", "*", "/",  "!", "&", "|",
                                 "#",  "?",  "\\", "%", "@", "$",  "~", "^", "`"};
} // namespace

char courseCapital(char letter) {
    if (letter >= 'a' && letter <= 'z')
        return char(letter - 'a' + 'A');
    for (std::size_t i = 0; i < std::size(lowerPolishLetters); ++i)
        if (lowerPolishLetters[i].letter == letter)
            return upperPolishLetters[i].letter;
    return letter;
}

char courseLower(char capital) {
    if (capital >= 'A' && capital <= 'Z')
        return char(capital - 'A' + 'a');
    for (std::size_t i = 0; i < std::size(upperPolishLetters); ++i)
        if (upperPolishLetters[i].letter == capital)
            return lowerPolishLetters[i].letter;
    return capital;
}

std::string lettersByFrequency(const WordList& ranked, CourseLanguage language) {
    const std::string alphabet = alphabetOf(language);
    // Each word weighs 1 / rank (Zipf's law), so that the counts approach how often a letter
    // comes in running text rather than how many different words hold it.
    std::array<double, 256> weight{};
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        const double w = 1.0 / double(i + 1);
        for (char c : ranked[i])
            weight[std::uint8_t(courseLower(c))] += w;
    }
    std::string letters = alphabet;
    // Letters the list never holds keep their alphabetical order at the end.
    std::stable_sort(letters.begin(), letters.end(), [&](char a, char b) {
        return weight[std::uint8_t(a)] > weight[std::uint8_t(b)];
    });
    return letters;
}

std::vector<CourseStep> courseSteps(const WordList& ranked, CourseLanguage language) {
    std::string waiting = lettersByFrequency(ranked, language);
    std::string joined;
    std::vector<CourseStep> steps;
    // The first letters come without any AltGr letter, whatever its rank.
    CourseStep first{{}, CourseStage::Letters};
    for (auto it = waiting.begin(); it != waiting.end() && first.keys.size() < firstLetters;) {
        if (isAltGrLetter(*it)) {
            ++it;
            continue;
        }
        first.keys += *it;
        it = waiting.erase(it);
    }
    joined = first.keys;
    steps.push_back(first);
    // Then by rank, an AltGr letter waiting for its base key's letter.
    while (!waiting.empty()) {
        const auto next = std::find_if(waiting.begin(), waiting.end(), [&](char c) {
            return !isAltGrLetter(c) || joined.find(baseLetter(c)) != std::string::npos;
        });
        joined += *next;
        steps.push_back({std::string(1, *next), CourseStage::Letters});
        waiting.erase(next);
    }
    for (char c : joined)
        steps.push_back({std::string(1, courseCapital(c)), CourseStage::Capitals});
    for (const char* d = digitOrder; *d; ++d)
        steps.push_back({std::string(1, *d), CourseStage::Digits});
    for (const char* s : symbolSteps)
        steps.push_back({s, CourseStage::Symbols});
    return steps;
}
