/*
 * Colours a keyboard by one per-key figure, error rate or mean time, for one layer of characters.
 * heatScale finds the scale's top over the keys on that layer. heatFraction places a key between
 * the bottom and that top, and heatColour maps the fraction onto interpolated colour stops.
 * paintHeatMap draws each key with that face and a label colour chosen by contrast on the face's
 * pixels, and paintHeatLegend draws the scale bar with its two ends. Keys without a figure get
 * noDataColour.
 */
#include "progress/HeatMap.h"

#include "keyboard/KeyGeometry.h"
#include "keyboard/KeyShape.h"
#include "keyboard/KeyboardPainter.h"
#include "keyboard/PolishLetters.h"
#include "platform/Cp1250.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Only a one-character name from a to z counts, so names such as "Space" are not letters.
bool isLatinLetter(const std::string& s) {
    return s.size() == 1 && s[0] >= 'a' && s[0] <= 'z';
}

std::optional<char> single(const std::string& s) {
    if (s.size() == 1)
        return s[0];
    return std::nullopt;
}

double linearChannel(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The 0.05 keeps a black darker side from dividing by zero; equal luminances give 1, and white on
// black gives 1.05 / 0.05 = 21.
double contrastRatio(double lighter, double darker) {
    return (lighter + 0.05) / (darker + 0.05);
}

// Example: luminance 0.2 gives 1.05 / 0.25 = 4.2 for white and 0.25 / 0.05 = 5 for black, so black
// is chosen.
TColor textColourOn(double luminance) {
    return contrastRatio(1.0, luminance) > contrastRatio(luminance, 0.0) ? clWhite : clBlack;
}

// Where drawKey writes the lower label. The character goes there, on the key's own colour: the
// upper third of every face is lightened toward white, and a label across both could be read on
// neither. Its colour is chosen on the face's pixels under it, as the shading leaves them.
constexpr int labelLeft = 5;
constexpr int labelTop = 15;

// Averages luminance over the box the label's text would cover, clipped to the key and the canvas.
// If nothing is left, 1.0 is returned, which makes the label black.
double meanLuminanceUnderLabel(const Canvas& canvas, const KeyRect& r, const std::string& label) {
    const int x0 = std::max(r.left + labelLeft, 0);
    const int y0 = std::max(r.top + labelTop, 0);
    const int x1 =
        std::min({r.left + labelLeft + canvas.TextWidth(label), r.right, canvas.width()});
    const int y1 =
        std::min({r.top + labelTop + canvas.TextHeight(label), r.bottom, canvas.height()});
    double sum = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            sum += relativeLuminance(canvas.Pixel(x, y));
            ++n;
        }
    return n ? sum / n : 1.0;
}

} // namespace

// The face must already be on the canvas, since the pixels are read back from it.
TColor labelColourOnFace(const Canvas& canvas, const KeyRect& r, const std::string& label) {
    return textColourOn(meanLuminanceUnderLabel(canvas, r, label));
}

namespace {
// Errors are a rate over all presses. Time is a mean over timed presses only, so a key that was
// pressed but never timed has no figure. A key with no presses has no figure for either measure.
std::optional<double> figure(const KeySummary& k, HeatMeasure measure) {
    if (k.presses() == 0)
        return std::nullopt;
    if (measure == HeatMeasure::Errors)
        return k.errorRate();
    if (k.timed == 0)
        return std::nullopt;
    return k.meanMs();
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

HeatScale heatScale(const keyb& keyboard, const KeySummaries& keys, KeyLayer layer,
                    HeatMeasure measure) {
    const bool errors = measure == HeatMeasure::Errors;
    // The top starts at this value and only grows, so it never falls below it.
    HeatScale scale{errors ? heatLeastErrorTop : heatLeastSlowMs};
    for (const auto& row : keyboard.rows)
        for (const key& k : row)
            if (const std::optional<char> ch = layerCharacter(k, layer))
                if (const auto f = figure(keys[std::uint8_t(*ch)], measure))
                    scale.top = std::max(scale.top, *f);
    return scale;
}

QString heatScaleTopText(HeatScale scale, HeatMeasure measure) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    if (measure == HeatMeasure::Time)
        return locale.toString(std::lround(scale.top)) + QStringLiteral(" ms");
    // Tenths of a per cent, without a decimal where there is none.
    const double tenths = std::round(scale.top * 1000);
    return locale.toString(tenths / 10, 'f', std::fmod(tenths, 10) == 0 ? 0 : 1) +
           QStringLiteral(" %");
}

std::optional<double> heatFraction(const KeySummary& k, HeatMeasure measure, HeatScale scale) {
    const std::optional<double> f = figure(k, measure);
    if (!f)
        return std::nullopt;
    const double bottom = measure == HeatMeasure::Errors ? 0.0 : heatFastMs;
    // With no span above the bottom, the division below would be by zero; a key is then fully hot
    // if its figure lies above the bottom, and cold otherwise.
    if (scale.top <= bottom)
        return *f > bottom ? 1.0 : 0.0;
    // Example, errors: a top of 0.2 and a key rate of 0.05 give 0.25; rates above the top clamp to
    // 1.
    return std::clamp((*f - bottom) / (scale.top - bottom), 0.0, 1.0);
}

double relativeLuminance(TColor colour) {
    return 0.2126 * linearChannel(redOf(colour)) + 0.7152 * linearChannel(greenOf(colour)) +
           0.0722 * linearChannel(blueOf(colour));
}

TColor readableTextColour(TColor background) {
    return textColourOn(relativeLuminance(background));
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
    // Example: fraction 0.3 gives x 2.4, i 2 and t 0.4, which is 40% of the way from the third
    // stop to the fourth. The min keeps fraction 1 (x 8) on the last segment with t 1, so i + 1
    // stays inside the array.
    const double x = std::clamp(fraction, 0.0, 1.0) * double(stops.size() - 1);
    const std::size_t i = std::min(std::size_t(x), stops.size() - 2);
    const double t = x - double(i);
    int c[3];
    for (int n = 0; n < 3; ++n)
        c[n] = int(std::lround(stops[i][n] + (stops[i + 1][n] - stops[i][n]) * t));
    return rgbColour(c[0], c[1], c[2]);
}

void paintHeatMap(const keyb& keyboard, Canvas& canvas, const KeySummaries& keys, KeyLayer layer,
                  HeatMeasure measure, HeatScale scale) {
    CanvasColoursSaver saved(canvas);
    keyRectangles(keyboard, canvas.width(), [&](const KeyRect& r) {
        // A copy is relabelled, so the keyboard itself stays unchanged.
        key shown = *r.k;
        const std::optional<char> ch = layerCharacter(shown, layer);
        TColor face = noDataColour;
        if (ch) {
            // The layer's character replaces both labels, with the space key shown by name, so
            // only the lower label remains.
            shown.bottomLabel = *ch == ' ' ? std::string("Space") : std::string(1, *ch);
            shown.topLabel.clear();
            if (const auto f = heatFraction(keys[std::uint8_t(*ch)], measure, scale))
                face = heatColour(*f);
        }
        const TColor shade = blendColour(face, clWhite, 35);
        if (ch) {
            // The face alone first, to read the colours the label will lie on.
            drawKeyFace(canvas, r.left, r.top, r.right, r.bottom, face, shade);
            canvas.font.color = labelColourOnFace(canvas, r, shown.bottomLabel);
        } else {
            // Keys with no character on this layer get a fixed grey label on the no-data face.
            canvas.font.color = rgbColour(96, 96, 96);
        }
        drawKey(canvas, shown, r.left, r.top, r.right, r.bottom, face, shade);
    });
}

void paintHeatLegend(Canvas& canvas, int top, HeatMeasure measure, HeatScale scale) {
    CanvasColoursSaver saved(canvas);
    // The bar is centred. Column x takes fraction x / 239, so the left column is 0 and the right
    // column is exactly 1.
    const int left = (canvas.width() - legendBarWidth) / 2;
    for (int x = 0; x < legendBarWidth; ++x) {
        canvas.brush.color = heatColour(double(x) / (legendBarWidth - 1));
        canvas.FillRect({left + x, top, left + x + 1, top + legendBarHeight});
    }
    const bool errors = measure == HeatMeasure::Errors;
    const std::string low = errors ? "0 %" : "150 ms";
    const std::string high = toCp1250(heatScaleTopText(scale, measure), '?');
    canvas.brush.style = BrushStyle::Clear;
    canvas.font.color = clBlack;
    // The low end ends 6 pixels left of the bar, and the high end starts 6 pixels right of it.
    canvas.TextOut(left - 6 - canvas.TextWidth(low), top - 1, low);
    canvas.TextOut(left + legendBarWidth + 6, top - 1, high);

    // A swatch below the bar shows the colour of keys with no figure.
    const int swatchTop = top + legendBarHeight + 8;
    // Converted to the canvas's single-byte text, with '?' for any character it cannot hold.
    const std::string none = toCp1250(QStringLiteral("bez naciśnięć"), '?');
    canvas.brush.style = BrushStyle::Solid;
    canvas.brush.color = noDataColour;
    canvas.FillRect({left, swatchTop, left + 20, swatchTop + legendBarHeight});
    canvas.brush.style = BrushStyle::Clear;
    canvas.TextOut(left + 26, swatchTop - 1, none);
}
