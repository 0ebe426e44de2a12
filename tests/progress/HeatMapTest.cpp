// The heat map: which character each key stands for in a layer, and the colour a known error
// rate gives its key on screen.
#include "progress/HeatMap.h"
#include "ShippedLayout.h"
#include "keyboard/KeyGeometry.h"

#include <gtest/gtest.h>

namespace {
KeyRect rectOf(const keyb& keyboard, int width, const std::string& name) {
    KeyRect found{nullptr, 0, 0, 0, 0};
    keyRectangles(keyboard, width, [&](const KeyRect& r) {
        if (!found.k && (r.k->name == name || r.k->bottomLabel == name))
            found = r;
    });
    return found;
}
} // namespace

TEST(HeatMap, EachKeyStandsForItsCharacterInEveryLayer) {
    const keyb keyboard = loadShippedLayout();
    struct Case {
        const char* key;
        KeyLayer layer;
        std::optional<char> ch;
    };
    const Case cases[] = {
        {"a", KeyLayer::Plain, 'a'},
        {"a", KeyLayer::Shift, 'A'},
        {"a", KeyLayer::AltGr, '\xB9'},
        {"a", KeyLayer::AltGrShift, '\xA5'},
        {"x", KeyLayer::AltGr, '\x9F'},
        {"o", KeyLayer::AltGrShift, '\xD3'},
        {"q", KeyLayer::AltGr, std::nullopt},
        {"1", KeyLayer::Plain, '1'},
        {"1", KeyLayer::Shift, '!'},
        {"1", KeyLayer::AltGr, std::nullopt},
        {";", KeyLayer::Shift, ':'},
        {"Space", KeyLayer::Plain, ' '},
        {"Space", KeyLayer::Shift, std::nullopt},
        {"lShift", KeyLayer::Plain, std::nullopt},
        {"Enter", KeyLayer::Plain, std::nullopt},
    };
    for (const Case& c : cases) {
        const KeyRect r = rectOf(keyboard, 560, c.key);
        ASSERT_TRUE(r.k) << c.key;
        EXPECT_EQ(layerCharacter(*r.k, c.layer), c.ch) << c.key << " layer " << int(c.layer);
    }
}

TEST(HeatMap, ScaleRunsFromPurpleToYellowAndSaturates) {
    EXPECT_EQ(heatColour(0), rgbColour(68, 1, 84));
    EXPECT_EQ(heatColour(1), rgbColour(253, 231, 37));
    EXPECT_EQ(heatColour(-3), heatColour(0));
    EXPECT_EQ(heatColour(7), heatColour(1));
    EXPECT_EQ(heatFraction(KeySummary{9, 1, 0, 0}, HeatMeasure::Errors), 0.5);
    EXPECT_EQ(heatFraction(KeySummary{1, 9, 0, 0}, HeatMeasure::Errors), 1.0);
    EXPECT_EQ(heatFraction(KeySummary{}, HeatMeasure::Errors), std::nullopt);
    EXPECT_EQ(heatFraction(KeySummary{2, 0, 2, 900}, HeatMeasure::Time), 0.5);
    EXPECT_EQ(heatFraction(KeySummary{2, 0, 0, 0}, HeatMeasure::Time), std::nullopt);
}

TEST(HeatMap, KeyOfAKnownErrorRateTakesItsColourOnlyInItsLayer) {
    const keyb keyboard = loadShippedLayout();
    KeySummaries keys{};
    keys[0xB9] = KeySummary{9, 1, 10, 3000}; // ą: 10 % errors, half-way up the scale
    keys['a'] = KeySummary{10, 0, 10, 3000};
    QImage image(560, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    Canvas canvas(&image);
    const KeyRect a = rectOf(keyboard, image.width(), "a");
    const KeyRect q = rectOf(keyboard, image.width(), "q");
    const int midY = (a.top + a.bottom) / 2;
    // The frame, on the left edge half-way down, is the face's own colour.
    const auto frame = [&](const KeyRect& r) {
        return fromQRgb(image.pixel(r.left, (r.top + r.bottom) / 2));
    };

    paintHeatMap(keyboard, canvas, keys, KeyLayer::AltGr, HeatMeasure::Errors);
    EXPECT_EQ(frame(a), heatColour(0.5));
    EXPECT_EQ(fromQRgb(image.pixel(a.left, midY)), rgbColour(33, 144, 141));
    EXPECT_EQ(frame(q), noDataColour);

    paintHeatMap(keyboard, canvas, keys, KeyLayer::Plain, HeatMeasure::Errors);
    EXPECT_EQ(frame(a), heatColour(0));
    EXPECT_EQ(frame(q), noDataColour);
}
