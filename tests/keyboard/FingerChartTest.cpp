// The typist's chart on the keyboard: finger colours, the home-row bumps and the AltGr letters,
// drawn only when asked for.
#include "KeyboardTestSupport.h"

#include "keyboard/FingerChart.h"
#include "keyboard/KeyGeometry.h"

#include <map>
#include <memory>
#include <optional>
#include <set>

namespace {

const KeyboardLook chartLook{true};

class FingerChart : public KeyboardTest {
protected:
    void SetUp() override {
        KeyboardTest::SetUp();
        kb = std::make_unique<keyb>(loadLayout(shippedLayout()));
    }

    // Every key of the shipped layout by the chart's name for it; the first of two alike (Ctrl).
    std::map<std::string, KeyRect> keys() {
        std::map<std::string, KeyRect> all;
        keyRectangles(*kb, pane.width(),
                      [&](const KeyRect& r) { all.emplace(std::string(chartKeyId(*r.k)), r); });
        return all;
    }
    KeyRect rect(const std::string& id) { return keys().at(id); }

    TColor frameColour(const std::string& id) {
        const KeyRect r = rect(id);
        return pane.canvas().Pixel(r.left + 10, r.top);
    }
    // Pixels inside a part of a key that pass a test.
    template <class Test>
    int pixels(int left, int top, int right, int bottom, Test test) {
        int n = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                n += test(pane.canvas().Pixel(x, y));
        return n;
    }
    // Dark grey pixels low in the middle of the key, where the bump is.
    int bumpPixels(const std::string& id) {
        const KeyRect r = rect(id);
        return pixels(r.left + 2, r.bottom - 8, r.right - 2, r.bottom - 2,
                      [](TColor c) { return grey(c) >= 0 && grey(c) < 100; });
    }
    static bool blueInk(TColor c) {
        return blueOf(c) > redOf(c) + 40 && blueOf(c) > greenOf(c) + 40;
    }
    // Blue ink in the lower right corner, where the AltGr letter is.
    int cornerInk(const std::string& id) {
        const KeyRect r = rect(id);
        return pixels(r.right - 12, r.bottom - 13, r.right - 1, r.bottom - 1, blueInk);
    }
    // Where the corner holds ink, row by row.
    std::vector<bool> cornerMask(const std::string& id) {
        const KeyRect r = rect(id);
        std::vector<bool> mask;
        for (int y = r.bottom - 13; y <= r.bottom - 1; ++y)
            for (int x = r.right - 12; x <= r.right - 1; ++x)
                mask.push_back(blueInk(pane.canvas().Pixel(x, y)));
        return mask;
    }

    std::unique_ptr<keyb> kb;
};

TEST_F(FingerChart, EachKeyTakesItsFingersColourAndOthersStaySilver) {
    struct Case {
        const char* key;
        std::optional<Finger> finger;
    } cases[] = {
        {"`", Finger::LeftLittle},
        {"1", Finger::LeftLittle},
        {"Tab", Finger::LeftLittle},
        {"Caps Lock", Finger::LeftLittle},
        {"a", Finger::LeftLittle},
        {"lShift", Finger::LeftLittle},
        {"z", Finger::LeftLittle},
        {"2", Finger::LeftRing},
        {"s", Finger::LeftRing},
        {"x", Finger::LeftRing},
        {"e", Finger::LeftMiddle},
        {"c", Finger::LeftMiddle},
        {"4", Finger::LeftIndex},
        {"5", Finger::LeftIndex},
        {"t", Finger::LeftIndex},
        {"g", Finger::LeftIndex},
        {"b", Finger::LeftIndex},
        {"Space", Finger::Thumb},
        {"AltGr", Finger::Thumb},
        {"6", Finger::RightIndex},
        {"y", Finger::RightIndex},
        {"h", Finger::RightIndex},
        {"n", Finger::RightIndex},
        {"m", Finger::RightIndex},
        {"8", Finger::RightMiddle},
        {"k", Finger::RightMiddle},
        {",", Finger::RightMiddle},
        {"9", Finger::RightRing},
        {"l", Finger::RightRing},
        {".", Finger::RightRing},
        {"0", Finger::RightLittle},
        {"=", Finger::RightLittle},
        {"BackSpace", Finger::RightLittle},
        {"p", Finger::RightLittle},
        {"]", Finger::RightLittle},
        {"\\", Finger::RightLittle},
        {"'", Finger::RightLittle},
        {"Enter", Finger::RightLittle},
        {"/", Finger::RightLittle},
        {"rShift", Finger::RightLittle},
        {"Ctrl", std::nullopt},
        {"Win", std::nullopt},
        {"Alt", std::nullopt},
    };
    paintKeyboard(*kb, pane.canvas());
    for (const Case& c : cases)
        EXPECT_EQ(frameColour(c.key), clSilver) << c.key << " without the chart";
    paintKeyboard(*kb, pane.canvas(), chartLook);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(fingerOf(*rect(c.key).k), c.finger);
        EXPECT_EQ(frameColour(c.key), c.finger ? fingerColour(*c.finger) : clSilver);
    }
}

// Only the modifiers no finger is taught for are left out of the chart.
TEST_F(FingerChart, EveryTypingKeyOfTheShippedLayoutHasAFinger) {
    for (const auto& [id, r] : keys()) {
        if (id != "Ctrl" && id != "Win" && id != "Alt") {
            EXPECT_TRUE(fingerOf(*r.k)) << id;
        }
    }
}

// One colour per finger, none of them the silver of a key off the chart or the green and red
// of a lit key.
TEST_F(FingerChart, FingersHaveColoursOfTheirOwn) {
    std::set<TColor> colours;
    for (int f = int(Finger::LeftLittle); f <= int(Finger::RightLittle); ++f) {
        const TColor c = fingerColour(Finger(f));
        colours.insert(c);
        EXPECT_EQ(grey(c), -1) << f;
        EXPECT_FALSE(greenOf(c) > redOf(c) + 60 && greenOf(c) > blueOf(c) + 60) << f;
        EXPECT_FALSE(redOf(c) > greenOf(c) + 120 && redOf(c) > blueOf(c) + 120) << f;
    }
    EXPECT_EQ(colours.size(), 9u);
}

TEST_F(FingerChart, HomeRowKeysCarryTheirBumps) {
    paintKeyboard(*kb, pane.canvas());
    for (const char* id : {"f", "j", "d", "k"})
        EXPECT_EQ(bumpPixels(id), 0) << id << " without the chart";
    paintKeyboard(*kb, pane.canvas(), chartLook);
    EXPECT_GE(bumpPixels("f"), 10);
    EXPECT_GE(bumpPixels("j"), 10);
    for (const char* id : {"d", "g", "h", "k", "a", "Space"})
        EXPECT_EQ(bumpPixels(id), 0) << id;
}

TEST_F(FingerChart, AltGrLettersSitInTheCornersOfTheirKeys) {
    const std::pair<const char*, char> letters[] = {
        {"a", '\xB9'}, {"e", '\xEA'}, {"s", '\x9C'}, {"c", '\xE6'}, {"x", '\x9F'},
        {"z", '\xBF'}, {"n", '\xF1'}, {"o", '\xF3'}, {"l", '\xB3'},
    };
    paintKeyboard(*kb, pane.canvas());
    for (const auto& [id, letter] : letters)
        EXPECT_EQ(cornerInk(id), 0) << id << " without the chart";
    paintKeyboard(*kb, pane.canvas(), chartLook);
    for (const auto& [id, letter] : letters) {
        SCOPED_TRACE(id);
        EXPECT_EQ(altGrLetterOf(*rect(id).k), letter);
        EXPECT_GE(cornerInk(id), 4);
    }
    for (const char* id : {"q", "d", "f", "b", "m", "p", "1", "Space", "AltGr"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(altGrLetterOf(*rect(id).k), '\0');
        EXPECT_EQ(cornerInk(id), 0);
    }
}

// Each corner holds the glyph of its own letter, not one letter drawn everywhere.
TEST_F(FingerChart, CornerLettersAreTheLettersOfTheirKeys) {
    paintKeyboard(*kb, pane.canvas(), chartLook);
    EXPECT_NE(cornerMask("a"), cornerMask("e"));
    EXPECT_NE(cornerMask("z"), cornerMask("x"));
    EXPECT_NE(cornerMask("o"), cornerMask("n"));
}

// A lit key shows its light over the chart and goes back to its finger's colour, bump and letter
// included, when switched off.
TEST_F(FingerChart, LightingOnTheChartAndOffAgainRestoresIt) {
    paintKeyboard(*kb, pane.canvas(), chartLook);
    const QImage painted = pane.canvas().image().copy();
    for (const char* c : {"f", "\xB9", "\xA5", "A", " ", "J"}) {
        SCOPED_TRACE(c);
        lightKeys(*kb, pane.canvas(), c, LightMode::Next, chartLook);
        ASSERT_NE(pane.canvas().image(), painted);
        lightKeys(*kb, pane.canvas(), c, LightMode::Unlit, chartLook);
        EXPECT_EQ(pane.canvas().image(), painted);
    }
    lightKeys(*kb, pane.canvas(), "f", LightMode::Wrong, chartLook);
    EXPECT_EQ(frameColour("f"), clMaroon);
    EXPECT_GE(bumpPixels("f"), 10);
    lightKeys(*kb, pane.canvas(), "a", LightMode::Next, chartLook);
    EXPECT_EQ(frameColour("a"), clGreen);
    // The green face holds no blue: any blue in the corner is the letter's.
    const KeyRect a = rect("a");
    EXPECT_GE(pixels(a.right - 12, a.bottom - 13, a.right - 1, a.bottom - 1,
                     [](TColor c) { return blueOf(c) > 30; }),
              4);
}

} // namespace
