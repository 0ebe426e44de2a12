/*
 * Maps a key to a finger by looking up its chart id in a fixed table of finger columns. It also
 * gives each finger a colour and recognises the home keys and the keys carrying a lower-case
 * Polish AltGr letter. Every lookup goes through chartKeyId, so a key matches by name first, then
 * by bottom label, then by top label. Keys outside the table have no finger.
 */
#include "keyboard/FingerChart.h"

#include "keyboard/PolishLetters.h"

#include <vector>

namespace {
struct FingerKeys {
    Finger finger;
    std::vector<std::string_view> keys;
};

// Columns as touch typing teaches them: each index finger takes two, the little fingers
// everything beyond their column.
const std::vector<FingerKeys>& chart() {
    // Built once on the first call; a lookup takes the first finger in this order that lists the
    // id.
    static const std::vector<FingerKeys> keys{
        {Finger::LeftLittle, {"`", "1", "q", "a", "z", "Tab", "Caps Lock", "lShift"}},
        {Finger::LeftRing, {"2", "w", "s", "x"}},
        {Finger::LeftMiddle, {"3", "e", "d", "c"}},
        {Finger::LeftIndex, {"4", "5", "r", "t", "f", "g", "v", "b"}},
        {Finger::Thumb, {"Space", "AltGr"}},
        {Finger::RightIndex, {"6", "7", "y", "u", "h", "j", "n", "m"}},
        {Finger::RightMiddle, {"8", "i", "k", ","}},
        {Finger::RightRing, {"9", "o", "l", "."}},
        {Finger::RightLittle,
         {"0", "-", "=", "BackSpace", "p", "[", "]", "\\", ";", "'", "Enter", "/", "rShift"}},
    };
    return keys;
}
} // namespace

std::string_view chartKeyId(const key& k) {
    if (!k.name.empty())
        return k.name;
    // A key with no name and no labels gives an empty id, which matches no chart entry.
    return k.bottomLabel.empty() ? std::string_view(k.topLabel) : std::string_view(k.bottomLabel);
}

std::optional<Finger> fingerOf(const key& k) {
    const std::string_view id = chartKeyId(k);
    for (const FingerKeys& f : chart())
        for (std::string_view known : f.keys)
            if (known == id)
                return f.finger;
    return std::nullopt;
}

TColor fingerColour(Finger finger) {
    switch (finger) {
    case Finger::LeftLittle:
        return rgbColour(238, 160, 200);
    case Finger::LeftRing:
        return rgbColour(246, 186, 120);
    case Finger::LeftMiddle:
        return rgbColour(236, 222, 110);
    case Finger::LeftIndex:
        return rgbColour(196, 214, 130);
    case Finger::Thumb:
        return rgbColour(214, 196, 170);
    case Finger::RightIndex:
        return rgbColour(120, 212, 218);
    case Finger::RightMiddle:
        return rgbColour(146, 176, 242);
    case Finger::RightRing:
        return rgbColour(190, 160, 236);
    case Finger::RightLittle:
        return rgbColour(150, 224, 176);
    }
    // Reached only for a value outside the enumerators, such as one cast from an int.
    return clSilver;
}

bool isHomeKey(const key& k) {
    const std::string_view id = chartKeyId(k);
    // Compared exactly, so only an id of lower-case f or j counts.
    return id == "f" || id == "j";
}

char altGrLetterOf(const key& k) {
    const PolishLetter* p = polishLetterOn(lowerPolishLetters, chartKeyId(k));
    return p ? p->letter : '\0';
}
