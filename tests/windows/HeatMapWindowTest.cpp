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

TEST(HeatMapWindow, LayerMeasureAndSpanRepaintTheKeys) {
    const keyb keyboard = loadShippedLayout();
    std::vector<int> asked;
    auto source = [&](int last) {
        asked.push_back(last);
        KeySummaries keys{};
        // ł: every press wrong; in the newest exercise alone, right but slow.
        keys[0xB3] = last == 1 ? KeySummary{1, 0, 1, 750} : KeySummary{0, 4, 4, 1800};
        keys['l'] = KeySummary{10, 0, 10, 1500};
        return keys;
    };
    HeatMapWindow window(keyboard, source);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Mapa błędów"));
    EXPECT_EQ(asked, std::vector<int>{0});
    EXPECT_EQ(keyColour(window, keyboard, "l"), heatColour(0));

    window.setLayer(KeyLayer::AltGr);
    EXPECT_EQ(keyColour(window, keyboard, "l"), heatColour(1));
    EXPECT_EQ(keyColour(window, keyboard, "q"), noDataColour);

    window.setMeasure(HeatMeasure::Time);
    EXPECT_EQ(keyColour(window, keyboard, "l"), heatColour(0.5)); // 450 ms, half-way
    EXPECT_EQ(asked.size(), 1u); // the counts at hand serve every layer and measure

    window.setLastExercises(1);
    EXPECT_EQ(asked.back(), 1);
    EXPECT_EQ(window.findChild<QSpinBox*>()->value(), 1);
    EXPECT_EQ(keyColour(window, keyboard, "l"), heatColour(1)); // 750 ms

    window.setMeasure(HeatMeasure::Errors);
    EXPECT_EQ(keyColour(window, keyboard, "l"), heatColour(0));
}
