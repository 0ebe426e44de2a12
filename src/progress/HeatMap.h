// The on-screen keyboard coloured by the learner's error rate or mean time per key.
#pragma once

#include "keyboard/Keyboard.h"
#include "platform/Canvas.h"
#include "progress/ProgressStore.h"

#include <optional>

enum class KeyLayer { Plain, Shift, AltGr, AltGrShift };
enum class HeatMeasure { Errors, Time };

// The Windows-1250 character a key types in a layer, or none (AltGr on a key without a Polish
// letter, a modifier key in every layer but the plain Space).
std::optional<char> layerCharacter(const key& k, KeyLayer layer);

// The scale's ends: an error rate of this share and more, a mean time at or past the slow end,
// take the last colour.
inline constexpr double heatErrorRateTop = 0.20;
inline constexpr double heatFastMs = 150;
inline constexpr double heatSlowMs = 750;

// Where a key's figures fall on the scale, 0 to 1; none without a press.
std::optional<double> heatFraction(const KeySummary& k, HeatMeasure measure);
// A colour-blind-safe sequential scale (viridis), dark purple at 0 to yellow at 1.
TColor heatColour(double fraction);
// The colour of a key without a single press.
inline constexpr TColor noDataColour = clSilver;

// The keys of a layer, each face coloured by its figures and labelled with its character.
void paintHeatMap(const keyb& keyboard, Canvas& canvas, const KeySummaries& keys, KeyLayer layer,
                  HeatMeasure measure);
// The scale's bar with its end labels and a swatch for keys without data, at top.
void paintHeatLegend(Canvas& canvas, int top, HeatMeasure measure);
