// Labels of the main window that must stay readable: the keys' and the charts' axes.
#include "MainWindowFixture.h"
#include "keyboard/KeyGeometry.h"
#include "platform/Chart.h"
#include "platform/PaintBox.h"

namespace {

using Labels = MainWindowFixture;

// Labels start 5 pixels into their key, at 2 and 15 pixels from its top; they must end before
// the light column and the frame on its right, and above the frame at its bottom.
TEST_F(Labels, EveryKeyLabelOfTheShippedLayoutFitsItsKey) {
    MainWindow& f = shownForm();
    ASSERT_TRUE(state.running.keyboard);
    ASSERT_FALSE(state.running.keyboard->rows.empty());
    const Canvas& canvas = f.keyboardBox->canvas();
    keyRectangles(*state.running.keyboard, canvas.width(), [&](const KeyRect& r) {
        const std::pair<const std::string*, int> labels[] = {{&r.k->topLabel, 2},
                                                             {&r.k->bottomLabel, 15}};
        for (const auto& [label, offset] : labels) {
            if (label->empty())
                continue;
            EXPECT_LE(r.left + 5 + canvas.TextWidth(*label), r.right - 1)
                << "'" << *label << "' runs into its key's right frame";
            EXPECT_LE(r.top + offset + canvas.TextHeight(*label), r.bottom)
                << "'" << *label << "' runs into its key's bottom frame";
        }
    });
}

TEST_F(Labels, TheAxisOfTheDarkChartIsLabelledInWhite) {
    MainWindow& f = createForm();
    EXPECT_EQ(f.effectiveSpeedChart->axisLabelColour(), clWhite);
    // The light charts keep dark labels.
    EXPECT_NE(f.overallSpeedChart->axisLabelColour(), clWhite);
    EXPECT_NE(f.currentSpeedChart->axisLabelColour(), clWhite);
}

} // namespace
