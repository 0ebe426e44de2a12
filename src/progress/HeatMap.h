// The on-screen keyboard coloured by the learner's error rate or mean time per key.
#pragma once

#include "keyboard/KeyGeometry.h"
#include "keyboard/Keyboard.h"
#include "platform/Canvas.h"
#include "progress/ProgressStore.h"

#include <optional>

enum class KeyLayer { Plain, Shift, AltGr, AltGrShift };
enum class HeatMeasure { Errors, Time };

// The Windows-1250 character a key types in a layer, or none (AltGr on a key without a Polish
// letter, a modifier key in every layer but the plain Space).
std::optional<char> layerCharacter(const key& k, KeyLayer layer);

// The scale runs from no errors, or from a mean time of heatFastMs and less, up to the largest
// figure the keys shown have, so that the worst key takes the last colour and the others spread
// below it. The top is never below the least top: a few errors, or keys all quick, must not look
// like the worst.
inline constexpr double heatFastMs = 150;
inline constexpr double heatLeastErrorTop = 0.05;
inline constexpr double heatLeastSlowMs = 300;

// The top of the scale: an error rate (0 to 1) or a mean time in milliseconds.
struct HeatScale {
    double top = 0;
};
HeatScale heatScale(const keyb& keyboard, const KeySummaries& keys, KeyLayer layer,
                    HeatMeasure measure);
// The top as the legend writes it, in the user's locale: "35,4 %", "612 ms".
QString heatScaleTopText(HeatScale scale, HeatMeasure measure);

// Where a key's figures fall on the scale, 0 to 1; none without a press.
std::optional<double> heatFraction(const KeySummary& k, HeatMeasure measure, HeatScale scale);
// A colour-blind-safe sequential scale (viridis), dark purple at 0 to yellow at 1.
TColor heatColour(double fraction);
// The colour of a key without a single press.
inline constexpr TColor noDataColour = clSilver;

// WCAG's relative luminance, 0 (black) to 1 (white).
double relativeLuminance(TColor colour);
// Black or white, whichever reads better on the face pixels under the key's lower label.
TColor labelColourOnFace(const Canvas& canvas, const KeyRect& r, const std::string& label);
// Black or white, whichever stands out more from the background by WCAG's contrast ratio.
TColor readableTextColour(TColor background);

// The keys of a layer, each face coloured by its figures and labelled with its character in
// the text colour readable on the face where the label lies.
void paintHeatMap(const keyb& keyboard, Canvas& canvas, const KeySummaries& keys, KeyLayer layer,
                  HeatMeasure measure, HeatScale scale);
// The scale's bar with its end labels and a swatch for keys without data, at top.
void paintHeatLegend(Canvas& canvas, int top, HeatMeasure measure, HeatScale scale);
