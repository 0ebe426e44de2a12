#include "progress/HeatMap.h"

#include "keyboard/KeyGeometry.h"
#include "keyboard/KeyShape.h"
#include "keyboard/KeyboardPainter.h"
#include "keyboard/PolishLetters.h"
#include "platform/Cp1250.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
bool isLatinLetter(const std::string& s) {
    return s.size() == 1 && s[0] >= 'a' && s[0] <= 'z';
}

std::optional<char> single(const std::string& s) {
    if (s.size() == 1)
        return s[0];
    return std::nullopt;
}

// Light text on the dark half of the scale.
TColor labelColour(TColor face) {
    const int luma = (redOf(face) * 299 + greenOf(face) * 587 + blueOf(face) * 114) / 1000;
    return luma < 128 ? clWhite : clBlack;
}

constexpr int legendBarWidth = 240;
constexpr int legendBarHeight = 12;
} // namespace

std::optional<char> layerCharacter(const key& k, KeyLayer layer) {
    const bool letter = isLatinLetter(k.name);
    switch (layer) {
    case KeyLayer::Plain:
        if (letter)
            return k.name[0];
        if (k.name == "Space")
            return ' ';
        return k.bottomLabel.empty() ? std::nullopt : single(k.bottomLabel);
    case KeyLayer::Shift:
        if (letter)
            return char(k.name[0] - 32);
        return k.bottomLabel.empty() ? std::nullopt : single(k.topLabel);
    case KeyLayer::AltGr:
        if (const PolishLetter* p = letter ? polishLetterOn(lowerPolishLetters, k.name) : nullptr)
            return p->letter;
        return std::nullopt;
    case KeyLayer::AltGrShift:
        if (letter) {
            const std::string upper(1, char(k.name[0] - 32));
            if (const PolishLetter* p = polishLetterOn(upperPolishLetters, upper))
                return p->letter;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<double> heatFraction(const KeySummary& k, HeatMeasure measure) {
    if (k.presses() == 0)
        return std::nullopt;
    if (measure == HeatMeasure::Errors)
        return std::clamp(k.errorRate() / heatErrorRateTop, 0.0, 1.0);
    if (k.timed == 0)
        return std::nullopt;
    return std::clamp((k.meanMs() - heatFastMs) / (heatSlowMs - heatFastMs), 0.0, 1.0);
}

TColor heatColour(double fraction) {
    // Viridis at nine even stops, interpolated in between.
    static constexpr std::array<std::array<int, 3>, 9> stops = {{{68, 1, 84},
                                                                 {71, 44, 122},
                                                                 {59, 81, 139},
                                                                 {44, 113, 142},
                                                                 {33, 144, 141},
                                                                 {39, 173, 129},
                                                                 {92, 200, 99},
                                                                 {170, 220, 50},
                                                                 {253, 231, 37}}};
    const double x = std::clamp(fraction, 0.0, 1.0) * double(stops.size() - 1);
    const std::size_t i = std::min(std::size_t(x), stops.size() - 2);
    const double t = x - double(i);
    int c[3];
    for (int n = 0; n < 3; ++n)
        c[n] = int(std::lround(stops[i][n] + (stops[i + 1][n] - stops[i][n]) * t));
    return rgbColour(c[0], c[1], c[2]);
}

void paintHeatMap(const keyb& keyboard, Canvas& canvas, const KeySummaries& keys, KeyLayer layer,
                  HeatMeasure measure) {
    CanvasColoursSaver saved(canvas);
    keyRectangles(keyboard, canvas.width(), [&](const KeyRect& r) {
        key shown = *r.k;
        const std::optional<char> ch = layerCharacter(shown, layer);
        TColor face = noDataColour;
        if (ch) {
            shown.topLabel = *ch == ' ' ? std::string("Space") : std::string(1, *ch);
            shown.bottomLabel.clear();
            if (const auto f = heatFraction(keys[std::uint8_t(*ch)], measure))
                face = heatColour(*f);
        }
        canvas.font.color = ch ? labelColour(face) : rgbColour(96, 96, 96);
        drawKey(canvas, shown, r.left, r.top, r.right, r.bottom, face,
                blendColour(face, clWhite, 35));
    });
}

void paintHeatLegend(Canvas& canvas, int top, HeatMeasure measure) {
    CanvasColoursSaver saved(canvas);
    const int left = (canvas.width() - legendBarWidth) / 2;
    for (int x = 0; x < legendBarWidth; ++x) {
        canvas.brush.color = heatColour(double(x) / (legendBarWidth - 1));
        canvas.FillRect({left + x, top, left + x + 1, top + legendBarHeight});
    }
    const bool errors = measure == HeatMeasure::Errors;
    const std::string low = errors ? "0 %" : "150 ms";
    const std::string high =
        toCp1250(errors ? QStringLiteral("20 % i więcej") : QStringLiteral("750 ms i więcej"), '?');
    canvas.brush.style = BrushStyle::Clear;
    canvas.font.color = clBlack;
    canvas.TextOut(left - 6 - canvas.TextWidth(low), top - 1, low);
    canvas.TextOut(left + legendBarWidth + 6, top - 1, high);

    const int swatchTop = top + legendBarHeight + 8;
    const std::string none = toCp1250(QStringLiteral("bez naciśnięć"), '?');
    canvas.brush.style = BrushStyle::Solid;
    canvas.brush.color = noDataColour;
    canvas.FillRect({left, swatchTop, left + 20, swatchTop + legendBarHeight});
    canvas.brush.style = BrushStyle::Clear;
    canvas.TextOut(left + 26, swatchTop - 1, none);
}
