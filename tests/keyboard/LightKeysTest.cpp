/*
 * Checks that lightKeys colours the faces of the keys that type a character, green or red
 * depending on the mode, by sampling one face pixel per key. The fixture loads and paints the
 * shipped layout before each test. litKeys and expect both build sorted lists of (key id, colour),
 * so comparisons do not depend on the order in which keys are walked. Further tests cover
 * switching a character off again, a Shift shared by two characters, repainting, a hidden keyboard
 * and the error for an empty character. The layout tests check overlapping keys and absurd sizes,
 * bounding the canvas changes by counting onChange calls.
 */
#include "KeyboardTestSupport.h"

#include "keyboard/KeyGeometry.h"
#include "keyboard/KeyShape.h"
#include "keyboard/KeyboardPainter.h"
#include "platform/AppError.h"

#include <algorithm>
#include <memory>

namespace {
// The face pixel (left + 10, bottom - 2) of a key of height 1 in each colour pair.
const TColor unlit = rgbColour(250, 250, 250);
const TColor green = rgbColour(0, 246, 0);
const TColor red = rgbColour(246, 0, 0);

// How the tests call a key of the shipped layout: its name, else its bottom label, else its
// top label.
std::string idOf(const key& k) {
    // A name wins over both labels, so a named key is always called by its name.
    if (!k.name.empty())
        return k.name;
    // Without a name the bottom label wins: a key with bottom label "1" and top label "!" is
    // called "1".
    return k.bottomLabel.empty() ? k.topLabel : k.bottomLabel;
}

class Lighting : public KeyboardTest {
protected:
    // Each test starts from the shipped layout painted on the pane with no key lit.
    void SetUp() override {
        KeyboardTest::SetUp();
        // Runs after the base SetUp, so the pane the base fixture prepares is the one painted.
        kb = std::make_unique<keyb>(loadAndPaint(shippedLayout()));
    }

    // Every key whose face pixel is not in the unlit colour, with that colour.
    std::vector<std::pair<std::string, TColor>> litKeys() {
        std::vector<std::pair<std::string, TColor>> lit;
        // keyRectangles visits each key's rectangle as laid out for the pane's width, and r.k is
        // the key drawn there.
        keyRectangles(*kb, pane.width(), [&](const KeyRect& r) {
            const TColor c = pane.canvas().Pixel(r.left + 10, r.bottom - 2);
            // Anything other than the unlit colour counts, so a key lit in an unexpected colour
            // still shows up in the result.
            if (c != unlit)
                lit.emplace_back(idOf(*r.k), c);
        });
        // Pairs sort by id and then colour, matching expect, so EXPECT_EQ compares the two as
        // multisets.
        std::sort(lit.begin(), lit.end());
        return lit;
    }

    // Gives every id the same colour and sorts the ids the same way litKeys does; an empty list
    // expects no key lit.
    static std::vector<std::pair<std::string, TColor>> expect(std::vector<std::string> ids,
                                                              TColor colour) {
        std::vector<std::pair<std::string, TColor>> v;
        for (auto& id : ids)
            v.emplace_back(id, colour);
        std::sort(v.begin(), v.end());
        return v;
    }

    std::unique_ptr<keyb> kb;
};

// Each case repaints first and asserts that nothing is lit, so lighting from the previous case
// cannot carry over.
TEST_F(Lighting, KeysOfEachCharacter) {
    // A key name passed as the character ("Space") lights that key. Modes 0 and 1 expect green, 2
    // and 3 expect red. Mode 6 combines 4 and 2 and expects nothing lit.
    struct Case {
        const char* character; // Windows-1250
        int mode;
        std::vector<std::string> keys;
        // Green by default, so only the red cases name their colour.
        TColor colour = green;
    } cases[] = {
        {"a", 0, {"a"}},
        {"A", 0, {"rShift", "a"}},
        {"Y", 0, {"lShift", "y"}},
        {"Z", 0, {"rShift", "z"}},
        {"H", 0, {"lShift", "h"}},
        {" ", 0, {"Space"}},
        {"\b", 0, {"BackSpace"}},
        {"\r", 0, {"Enter"}},
        {"!", 0, {"rShift", "1"}},
        {"~", 0, {"rShift", "`"}},
        {"?", 0, {"lShift", "/"}},
        {"^", 0, {"lShift", "6"}},
        {"\"", 0, {"lShift", "'"}},
        {"|", 0, {"lShift", "\\"}},
        {"1", 0, {"1"}},
        {"[", 0, {"["}},
        {"`", 0, {"`"}},
        {"\xB9", 0, {"AltGr", "a"}},           // ą
        {"\x9F", 0, {"AltGr", "x"}},           // ź
        {"\xB3", 0, {"AltGr", "l"}},           // ł
        {"\xBF", 0, {"AltGr", "z"}},           // ż
        {"\xA5", 0, {"AltGr", "rShift", "a"}}, // Ą
        {"\x8C", 0, {"AltGr", "rShift", "s"}}, // Ś
        {"\xD3", 0, {"AltGr", "lShift", "o"}}, // Ó
        {"\xA3", 0, {"AltGr", "lShift", "l"}}, // Ł
        {"\xD1", 0, {"AltGr", "lShift", "n"}}, // Ń
        {"\t", 0, {}},
        {"\xE9", 0, {}}, // é: no key
        {"Space", 0, {"Space"}},
        {"a", 1, {"a"}},
        {"A", 1, {"rShift", "a"}},
        {"A", 3, {"rShift", "a"}, red},
        {"\xA3", 3, {"AltGr", "lShift", "l"}, red},
        {"%", 2, {"rShift", "5"}, red},
        {"a", 6, {}}, // 4 wins over 2: unlit
    };
    for (const auto& c : cases) {
        paintKeyboard(*kb, pane.canvas());
        ASSERT_TRUE(litKeys().empty());
        lightKeys(*kb, pane.canvas(), c.character, LightMode(c.mode));
        // The first byte is printed as an unsigned number, so non-ASCII characters read as 0 to
        // 255 in the failure message.
        EXPECT_EQ(litKeys(), expect(c.keys, c.colour))
            << "character " << int(static_cast<unsigned char>(c.character[0])) << " mode "
            << c.mode;
    }
}

// Nothing is repainted between characters, so each Unlit call must restore the exact image painted
// in SetUp.
TEST_F(Lighting, SwitchingOffRestoresThePaintedImage) {
    // copy() takes a snapshot that stays as it is while the canvas is drawn on.
    const QImage painted = pane.canvas().image().copy();
    for (const char* c : {"\xA5", "A", "!", " ", "\xB3"}) {
        lightKeys(*kb, pane.canvas(), c, LightMode::Next);
        ASSERT_NE(pane.canvas().image(), painted) << c;
        lightKeys(*kb, pane.canvas(), c, LightMode::Unlit);
        EXPECT_EQ(pane.canvas().image(), painted) << c;
    }
}

// "A" and "B" both light rShift. Switched off before "B" is lit, "A" leaves rShift to "B".
// Switched off while "B" is lit, "A" takes rShift down with it and leaves only "b" lit.
TEST_F(Lighting, SharedShiftStaysLitOnlyWhenSwitchedOffFirst) {
    lightKeys(*kb, pane.canvas(), "A", LightMode::Next);
    lightKeys(*kb, pane.canvas(), "A", LightMode::Unlit);
    lightKeys(*kb, pane.canvas(), "B", LightMode::Next);
    EXPECT_EQ(litKeys(), expect({"rShift", "b"}, green));

    paintKeyboard(*kb, pane.canvas());
    lightKeys(*kb, pane.canvas(), "A", LightMode::Next);
    lightKeys(*kb, pane.canvas(), "B", LightMode::Next);
    lightKeys(*kb, pane.canvas(), "A", LightMode::Unlit);
    EXPECT_EQ(litKeys(), expect({"b"}, green));
}

// paintKeyboard lights litChar again only while lit is true.
TEST_F(Lighting, RepaintLightsTheLitCharacterAgain) {
    kb->lit = true;
    kb->litChar = "A";
    paintKeyboard(*kb, pane.canvas());
    EXPECT_EQ(litKeys(), expect({"rShift", "a"}, green));
    kb->lit = false;
    paintKeyboard(*kb, pane.canvas());
    EXPECT_TRUE(litKeys().empty());
}

// The pane is filled with a solid rectangle first, so any drawing by the hidden keyboard would
// show as a difference from that blank image.
TEST_F(Lighting, HiddenKeyboardLeavesThePaneAlone) {
    kb->hidden = true;
    pane.canvas().brush.style = BrushStyle::Solid;
    pane.canvas().FillRect({0, 0, 531, 194});
    const QImage blank = pane.canvas().image().copy();
    kb->lit = true;
    kb->litChar = "\xA5";
    paintKeyboard(*kb, pane.canvas());
    lightKeys(*kb, pane.canvas(), "\xA5", LightMode::Next);
    lightKeys(*kb, pane.canvas(), "\xA5", LightMode::Unlit);
    EXPECT_EQ(pane.canvas().image(), blank);
    // Switching the character off while the keyboard is hidden does not clear the lit flag, so the
    // unhidden repaint below still lights it.
    EXPECT_TRUE(kb->lit);

    kb->hidden = false;
    paintKeyboard(*kb, pane.canvas());
    EXPECT_EQ(litKeys(), expect({"AltGr", "rShift", "a"}, green));
}

// FAIL is reached only if lightKeys returns without throwing; the message is compared exactly.
TEST_F(Lighting, EmptyCharacterIsARangeError) {
    try {
        lightKeys(*kb, pane.canvas(), "", LightMode::Next);
        FAIL();
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Range check error"));
    }
}

using LightingLayout = KeyboardTest;

// Four keys: two match "x" by label, one by name, and one is named "y". Wrong mode colours every
// match red. The faces stay in walk order, so the expected vector lists them key by key.
TEST_F(LightingLayout, EveryMatchingKeyIsDrawn) {
    keyb kb = loadAndPaint(
        writeLayout({"new row", "new key", "t:x", "w:1", "h:1", "new key", "n:y", "w:1", "h:1",
                     "new key", "T:x", "w:1", "h:1", "new key", "n:x", "w:1", "h:1"}));
    lightKeys(kb, pane.canvas(), "x", LightMode::Wrong);
    std::vector<TColor> faces;
    keyRectangles(kb, pane.width(), [&](const KeyRect& r) {
        faces.push_back(pane.canvas().Pixel(r.left + 10, r.bottom - 2));
    });
    EXPECT_EQ(faces, (std::vector<TColor>{red, unlit, red, red}));
}

// rShift must be lit before "a", so that the part of a's face reaching over it keeps a's gradient.
TEST_F(LightingLayout, ShiftIsDrawnBeforeTheKeyItself) {
    // "a" is two rows high and reaches over rShift below it.
    keyb kb = loadAndPaint(writeLayout({"new row", "new key", "n:a", "w:1", "h:2", "new row",
                                        "new key", "n:rShift", "w:1", "h:1"}));
    lightKeys(kb, pane.canvas(), "A", LightMode::Next);
    const int left = keyboardLeft(kb, pane.width());
    // Row 50 of a's face (H 62): 50 * 100 / 62 = 80 percent from green to lime.
    EXPECT_EQ(pane.canvas().Pixel(left + 10, 10 + 50), rgbColour(0, 229, 0));
    // Below a, rShift shows its own lit face.
    EXPECT_EQ(pane.canvas().Pixel(left + 10, 73), clGreen);
}

// Sizes from the file may be absurd; painting and lighting stay within the pane.
TEST_F(LightingLayout, AbsurdSizesNeverCrashOrRunAway) {
    // Each entry gives the width and height applied to both "a" and "b", including huge, negative,
    // zero and comma-decimal values.
    const std::vector<std::vector<std::string>> layouts = {
        {"w:1e30", "h:1"}, {"w:-1e30", "h:1"},    {"w:1", "h:1e30"}, {"w:1", "h:-1e30"},
        {"w:1", "h:0,07"}, {"w:3e38", "h:-3e38"}, {"w:0", "h:0"},    {"w:-0,03", "h:0,03"},
    };
    int operations = 0;
    for (const auto& sizes : layouts) {
        std::vector<std::string> lines = {"new row", "new key", "n:a", "t:A"};
        lines.insert(lines.end(), sizes.begin(), sizes.end());
        lines.insert(lines.end(), {"new key", "n:rShift", "t:Shift", "w:1", "h:1", "new row",
                                   "new key", "n:b", "T:b"});
        lines.insert(lines.end(), sizes.begin(), sizes.end());
        lines.insert(lines.end(), {"new key", "n:Space", "w:0", "h:1"});
        keyb kb = loadAndPaint(writeLayout(lines));

        operations = 0;
        // Counts every canvas change; the counter is reset per layout, so the bound holds for each
        // layout alone.
        pane.canvas().onChange = [&] { ++operations; };
        paintKeyboard(kb, pane.canvas());
        // One paint plus these sixteen lightings make seventeen walks of the keys, the 17 in the
        // bound below.
        for (int mode : {0, 1, 3, 4})
            for (const char* c : {"A", "b", " ", "\xA5"})
                lightKeys(kb, pane.canvas(), c, LightMode(mode));
        // Four faces at most the pane's height each, per walk.
        EXPECT_LT(operations, 17 * 4 * (4 * 194 + 40)) << sizes[0] << " " << sizes[1];
    }
}
} // namespace
