// The Polish letters typed with AltGr: each Windows-1250 letter and the Latin key it is on.
#pragma once

#include <span>
#include <string_view>

struct PolishLetter {
    char letter;        // Windows-1250
    const char* target; // the key's Latin letter, upper case for the upper-case letters
    const char* shift;  // the other hand's Shift, for upper case only
};

inline constexpr PolishLetter lowerPolishLetters[] = {
    {'\xB9', "a", nullptr}, {'\xEA', "e", nullptr}, {'\xE6', "c", nullptr},
    {'\x9C', "s", nullptr}, {'\xBF', "z", nullptr}, {'\x9F', "x", nullptr},
    {'\xF3', "o", nullptr}, {'\xB3', "l", nullptr}, {'\xF1', "n", nullptr},
};

inline constexpr PolishLetter upperPolishLetters[] = {
    {'\xA5', "A", "rShift"}, {'\xCA', "E", "rShift"}, {'\xC6', "C", "rShift"},
    {'\x8C', "S", "rShift"}, {'\xAF', "Z", "rShift"}, {'\x8F', "X", "rShift"},
    {'\xD3', "O", "lShift"}, {'\xA3', "L", "lShift"}, {'\xD1', "N", "lShift"},
};

// The entry of a one-character target, or none.
inline const PolishLetter* findPolishLetter(std::span<const PolishLetter> table,
                                            std::string_view letter) {
    if (letter.size() != 1)
        return nullptr;
    for (const auto& p : table)
        if (p.letter == letter[0])
            return &p;
    return nullptr;
}

// The letter AltGr makes of a Latin key's letter ("a" or "A"), or none.
inline const PolishLetter* polishLetterOn(std::span<const PolishLetter> table,
                                          std::string_view target) {
    for (const auto& p : table)
        if (target == p.target)
            return &p;
    return nullptr;
}
