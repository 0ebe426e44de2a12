// The heat-map window: its layer and colour choices repaint the keyboard, and the span of
// exercises asks the history again.
#include "windows/HeatMapWindow.h"
#include "ShippedLayout.h"
#include "keyboard/KeyGeometry.h"

#include <QSpinBox>
#include <gtest/gtest.h>

namespace {
// The frame colour of the key named `name`, half-way down its left edge.
TColor keyColour(const HeatMapWindow& window, const keyb& keyboard, const char* name) {
    TColor colour = -1;
    keyRectangles(keyboard, window.picture().width(), [&](const KeyRect& r) {
        if (r.k->name == name)
            colour = fromQRgb(window.picture().pixel(r.left, (r.top + r.bottom) / 2));
    });
    return colour;
}
} // namespace

// The scale follows the keys of the layer shown: its worst key takes the last colour.
TEST(HeatMapWindow, LayerMeasureAndSpanRepaintTheKeysOnTheirOwnScale) {
    const keyb keyboard = loadShippedLayout();
    std::vector<int> asked;
    auto source = [&](int last) {
        asked.push_back(last);
        KeySummaries keys{};
        // ł: every press wrong; in the newest exercise alone, right but slow.
        keys[0xB3] = last == 1 ? KeySummary{1, 0, 1, 750} : KeySummary{0, 4, 4, 1800};
        keys[0xB9] = KeySummary{4, 0, 4, 1200}; // ą: right, 300 ms
        keys['l'] = KeySummary{10, 0, 10, 1500};
        return keys;
    };
    HeatMapWindow window(keyboard, source);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Mapa błędów"));
    EXPECT_EQ(asked, std::vector<int>{0});
    EXPECT_EQ(keyColour(window, keyboard, "l"), heatColour(0));

    window.setLayer(KeyLayer::AltGr);
    EXPECT_EQ(keyColour(window, keyboard, "l"), heatColour(1));
    EXPECT_EQ(keyColour(window, keyboard, "a"), heatColour(0));
    EXPECT_EQ(keyColour(window, keyboard, "q"), noDataColour);

    window.setMeasure(HeatMeasure::Time);
    EXPECT_EQ(keyColour(window, keyboard, "l"), heatColour(1));   // 450 ms, the slowest
    EXPECT_EQ(keyColour(window, keyboard, "a"), heatColour(0.5)); // 300 ms, half-way from 150
    EXPECT_EQ(asked.size(), 1u); // the counts at hand serve every layer and measure

    window.setLastExercises(1);
    EXPECT_EQ(asked.back(), 1);
    EXPECT_EQ(window.findChild<QSpinBox*>()->value(), 1);
    EXPECT_EQ(keyColour(window, keyboard, "l"), heatColour(1));    // 750 ms
    EXPECT_EQ(keyColour(window, keyboard, "a"), heatColour(0.25)); // 300 ms of 150 to 750

    // No key wrong: the least top keeps them all at the start of the scale.
    window.setMeasure(HeatMeasure::Errors);
    EXPECT_EQ(keyColour(window, keyboard, "l"), heatColour(0));
    EXPECT_EQ(keyColour(window, keyboard, "a"), heatColour(0));
}
