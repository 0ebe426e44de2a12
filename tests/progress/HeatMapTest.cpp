// The heat map: which character each key stands for in a layer, and the colour a known error
// rate gives its key on screen.
#include "progress/HeatMap.h"
#include "LocaleScope.h"
#include "ShippedLayout.h"
#include "keyboard/KeyGeometry.h"
#include "platform/Cp1250.h"

#include <gtest/gtest.h>

namespace {
// Walks every key rectangle of the keyboard laid out at `width` and keeps the first key whose name
// or bottom label equals `name`. If nothing matches, the result's k stays null, so callers must
// check it before dereferencing.
KeyRect rectOf(const keyb& keyboard, int width, const std::string& name) {
    KeyRect found{nullptr, 0, 0, 0, 0};
    keyRectangles(keyboard, width, [&](const KeyRect& r) {
        // The !found.k test keeps the first match when a later key shares the name or label.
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
    // std::nullopt means the key types no character in that layer, as for Space with Shift, the
    // shift key itself or Enter.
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
        // ASSERT ends the test if a name is not on the shipped layout, before *r.k is
        // dereferenced.
        ASSERT_TRUE(r.k) << c.key;
        EXPECT_EQ(layerCharacter(*r.k, c.layer), c.ch) << c.key << " layer " << int(c.layer);
    }
}

TEST(HeatMap, ScaleRunsFromPurpleToYellowAndSaturates) {
    // The ends of the scale are fixed colours, and arguments outside 0..1 clamp to them.
    EXPECT_EQ(heatColour(0), rgbColour(68, 1, 84));
    EXPECT_EQ(heatColour(1), rgbColour(253, 231, 37));
    EXPECT_EQ(heatColour(-3), heatColour(0));
    EXPECT_EQ(heatColour(7), heatColour(1));
    const HeatScale errors{0.2}, time{750};
    // The error fraction is misses / (hits + misses) over the scale top: 1/10 = 0.1, and 0.1 / 0.2
    // = 0.5. For {1, 9}, 0.9 / 0.2 = 4.5 saturates to 1.0, and a key never pressed has no figure
    // at all.
    EXPECT_EQ(heatFraction(KeySummary{9, 1, 0, 0}, HeatMeasure::Errors, errors), 0.5);
    EXPECT_EQ(heatFraction(KeySummary{1, 9, 0, 0}, HeatMeasure::Errors, errors), 1.0);
    EXPECT_EQ(heatFraction(KeySummary{}, HeatMeasure::Errors, errors), std::nullopt);
    // Time reads the fourth field over the third as milliseconds a timed press: 900/2 = 450 ms
    // sits half-way up a 750 ms scale, 200/2 = 100 ms sits at its bottom, and no timed presses
    // gives no figure.
    EXPECT_EQ(heatFraction(KeySummary{2, 0, 2, 900}, HeatMeasure::Time, time), 0.5);
    EXPECT_EQ(heatFraction(KeySummary{2, 0, 2, 200}, HeatMeasure::Time, time), 0.0);
    EXPECT_EQ(heatFraction(KeySummary{2, 0, 0, 0}, HeatMeasure::Time, time), std::nullopt);
}

// A scale fixed at 20 % coloured every key alike after one bad exercise.
TEST(HeatMap, ScaleTopIsTheLargestFigureOfTheLayerShownAndNeverTooSmall) {
    const keyb keyboard = loadShippedLayout();
    KeySummaries keys{};
    keys['a'] = KeySummary{60, 40, 100, 100 * 612}; // 40 % wrong, 612 ms
    keys['s'] = KeySummary{70, 30, 100, 100 * 400}; // 30 %
    keys[0xB9] = KeySummary{99, 1, 100, 100 * 250}; // ą: 1 %, 250 ms
    keys[0xB3] = KeySummary{98, 2, 100, 100 * 280}; // ł: 2 %
    const struct {
        KeyLayer layer;
        HeatMeasure measure;
        double top;
    } cases[] = {
        {KeyLayer::Plain, HeatMeasure::Errors, 0.40},
        {KeyLayer::Plain, HeatMeasure::Time, 612},
        // Keys of the other layers do not count; a few errors, or quick keys, are not the worst.
        {KeyLayer::AltGr, HeatMeasure::Errors, heatLeastErrorTop},
        {KeyLayer::AltGr, HeatMeasure::Time, heatLeastSlowMs},
        {KeyLayer::Shift, HeatMeasure::Errors, heatLeastErrorTop},
    };
    // Folding layer and measure into one number lets a failure name its case.
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.layer) * 10 + int(c.measure));
        EXPECT_DOUBLE_EQ(heatScale(keyboard, keys, c.layer, c.measure).top, c.top);
    }
    const HeatScale plain = heatScale(keyboard, keys, KeyLayer::Plain, HeatMeasure::Errors);
    // 'a' at 40 % is the largest Plain figure, so it tops the scale at 1.0, and 's' gives 0.30 /
    // 0.40 = 0.75.
    EXPECT_EQ(heatFraction(keys['a'], HeatMeasure::Errors, plain), 1.0);
    EXPECT_DOUBLE_EQ(*heatFraction(keys['s'], HeatMeasure::Errors, plain), 0.75);
    const HeatScale altGr = heatScale(keyboard, keys, KeyLayer::AltGr, HeatMeasure::Errors);
    // On AltGr the largest rate, 2 %, is below the floor, so the top is heatLeastErrorTop. An
    // expected 0.02 / top = 0.4 fixes that floor at 5 %.
    EXPECT_DOUBLE_EQ(*heatFraction(keys[0xB3], HeatMeasure::Errors, altGr), 0.4);
}

TEST(HeatMap, LegendWritesTheTopOfTheScaleInTheUsersLocale) {
    const struct {
        QLocale locale;
        HeatScale scale;
        HeatMeasure measure;
        QString text;
    } cases[] = {
        {QLocale::c(), {0.354}, HeatMeasure::Errors, QStringLiteral("35.4 %")},
        {QLocale(QLocale::Polish, QLocale::Poland),
         {0.354},
         HeatMeasure::Errors,
         QStringLiteral("35,4 %")},
        {QLocale(QLocale::Polish, QLocale::Poland),
         {0.05},
         HeatMeasure::Errors,
         QStringLiteral("5 %")},
        {QLocale(QLocale::Polish, QLocale::Poland),
         {1.0},
         HeatMeasure::Errors,
         QStringLiteral("100 %")},
        {QLocale(QLocale::Polish, QLocale::Poland),
         {1612.4},
         HeatMeasure::Time,
         QStringLiteral("1612 ms")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // LocaleScope applies the locale only for this case, so the next case and later tests see
        // the locale they had before.
        const LocaleScope scope(c.locale);
        EXPECT_EQ(heatScaleTopText(c.scale, c.measure), c.text);
    }

    // The legend writes it right of the bar: as wide as that text, where "20 % i więcej" was.
    const LocaleScope scope(QLocale(QLocale::Polish, QLocale::Poland));
    QImage image(560, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    Canvas canvas(&image);
    paintHeatLegend(canvas, 10, HeatMeasure::Errors, {0.354});
    // A 240-pixel bar centred in the 560-pixel image ends at x 400, and the scan looks for ink
    // only right of it.
    const int barRight = (560 - 240) / 2 + 240;
    int first = -1, last = -1;
    for (int x = barRight + 1; x < 560; ++x)
        for (int y = 5; y < 25; ++y)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                // first keeps the leftmost column with ink, and last is the rightmost, because x
                // only grows.
                first = first < 0 ? x : first;
                last = x;
            }
    ASSERT_GE(first, 0);
    // The ink's span must match the measured width of the Polish text to within 2 pixels, so the
    // legend takes the width of its own text. toCp1250 puts '?' for characters it cannot encode.
    EXPECT_NEAR(last + 1 - first, canvas.TextWidth(toCp1250(QStringLiteral("35,4 %"), '?')), 2);
}

// WCAG's contrast: dark text on light fills, light on dark; a luma rule of thumb put white on
// the scale's middle teal, where black reads better.
TEST(HeatMap, LabelsTakeTheTextColourThatStandsOutFromTheirFill) {
    const struct {
        TColor fill;
        TColor text;
    } cases[] = {
        {heatColour(0), clWhite},
        {heatColour(0.25), clWhite},
        {rgbColour(33, 144, 141), clBlack},
        {heatColour(1), clBlack},
        {noDataColour, clBlack},
        {clWhite, clBlack},
        {clBlack, clWhite},
        {rgbColour(128, 128, 128), clBlack},
    };
    // The hex output shows the fill of a failing case.
    for (const auto& c : cases)
        EXPECT_EQ(readableTextColour(c.fill), c.text) << std::hex << c.fill;
    EXPECT_NEAR(relativeLuminance(clWhite), 1.0, 1e-12);
    // The WCAG sRGB formula: 128/255 ≈ 0.502, linearised as ((0.502 + 0.055) / 1.055)^2.4 ≈
    // 0.2159. Black on it gives a contrast of (0.2159 + 0.05) / 0.05 ≈ 5.3, white only 1.05 /
    // 0.2659 ≈ 3.9, which is why mid grey takes black text above.
    EXPECT_NEAR(relativeLuminance(rgbColour(128, 128, 128)), 0.2158605, 1e-6);

    // On the keyboard: the label of the darkest key is drawn light, of the lightest dark.
    const keyb keyboard = loadShippedLayout();
    KeySummaries keys{};
    keys['a'] = KeySummary{10, 0, 10, 1000}; // no errors: the scale's first colour
    keys['s'] = KeySummary{0, 10, 10, 1000}; // the worst: its last
    QImage image(560, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    Canvas canvas(&image);
    // A fixed pixel size keeps TextWidth below equal to the width the labels were painted with.
    canvas.font.qfont.setPixelSize(11);
    paintHeatMap(keyboard, canvas, keys, KeyLayer::Plain, HeatMeasure::Errors,
                 heatScale(keyboard, keys, KeyLayer::Plain, HeatMeasure::Errors));
    // Pixels within `near` of a colour under the label: the faces hold none of either.
    const auto labelPixels = [&](const char* name, TColor text, int near) {
        const KeyRect r = rectOf(keyboard, image.width(), name);
        int n = 0;
        for (int y = r.top + 15; y < r.bottom; ++y)
            for (int x = r.left + 5; x < r.left + 5 + canvas.TextWidth(name); ++x) {
                const QColor c = QColor::fromRgb(image.pixel(x, y));
                const int far =
                    std::max({std::abs(c.red() - redOf(text)), std::abs(c.green() - greenOf(text)),
                              std::abs(c.blue() - blueOf(text))});
                n += far < near;
            }
        return n;
    };
    // The loose bound of 100 finds anti-aliased glyph pixels of the expected colour, and the tight
    // bound of 40 shows that no pixel is close to the other colour.
    EXPECT_GT(labelPixels("a", clWhite, 100), 5);
    EXPECT_EQ(labelPixels("a", clBlack, 40), 0);
    EXPECT_GT(labelPixels("s", clBlack, 100), 5);
    EXPECT_EQ(labelPixels("s", clWhite, 40), 0);
}

TEST(HeatMap, KeyOfAKnownErrorRateTakesItsColourOnlyInItsLayer) {
    const keyb keyboard = loadShippedLayout();
    KeySummaries keys{};
    keys[0xB9] = KeySummary{9, 1, 10, 3000}; // ą: 10 % errors, half-way up a scale to 20 %
    keys['a'] = KeySummary{10, 0, 10, 3000};
    QImage image(560, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    Canvas canvas(&image);
    const KeyRect a = rectOf(keyboard, image.width(), "a");
    const KeyRect q = rectOf(keyboard, image.width(), "q");
    // The keys share a row height here, so the middle row of 'a' also serves for 'q'.
    const int midY = (a.top + a.bottom) / 2;
    // The frame, on the left edge half-way down, is the face's own colour.
    const auto frame = [&](const KeyRect& r) {
        return fromQRgb(image.pixel(r.left, (r.top + r.bottom) / 2));
    };

    // Painted for the AltGr layer, the 'a' key shows the figures of its AltGr character: 10 %
    // errors on a 20 % scale, half-way along the scale.
    paintHeatMap(keyboard, canvas, keys, KeyLayer::AltGr, HeatMeasure::Errors, {0.2});
    EXPECT_EQ(frame(a), heatColour(0.5));
    // heatColour(0.5) is expected to be the teal the contrast test gives black text.
    EXPECT_EQ(fromQRgb(image.pixel(a.left, midY)), rgbColour(33, 144, 141));
    // A key with no character or no presses in the layer takes noDataColour, not the bottom
    // colour.
    EXPECT_EQ(frame(q), noDataColour);

    // The same image is repainted. In the Plain layer the key's own 'a' figures, with no errors,
    // give the scale's first colour.
    paintHeatMap(keyboard, canvas, keys, KeyLayer::Plain, HeatMeasure::Errors, {0.2});
    EXPECT_EQ(frame(a), heatColour(0));
    EXPECT_EQ(frame(q), noDataColour);
}
