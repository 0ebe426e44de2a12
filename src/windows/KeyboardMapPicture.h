// The picture of the keyboard map: every key coloured by the finger that presses it, and a
// legend of the five fingers below.
#pragma once

#include "platform/Canvas.h"
#include "windows/PcKeyboard.h"

#include <QImage>
#include <QString>

inline constexpr int keyboardMapWidth = 530;
inline constexpr int keyboardMapHeight = 216;

// A key's face runs from the dark shade (and its outline) toward the light one downwards.
struct FingerColours {
    TColor dark, light;
};
FingerColours fingerColours(Finger finger);
QString fingerLabel(Finger finger);

// Where key `index` of `row` lies in the picture; right and bottom are its outline.
TRect keyboardMapKey(int row, int index);
// The legend's swatch of a finger.
TRect keyboardMapSwatch(Finger finger);

QImage keyboardMapPicture();
