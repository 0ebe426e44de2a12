// Drawing one shaded key: blend, face and frame.
#pragma once

#include "platform/Canvas.h"

TColor blendColour(TColor from, TColor to, int percent);
void drawKeyFrame(Canvas& canvas, int left, int top, int right, int bottom, TColor colour);
void drawKeyFace(Canvas& canvas, int left, int top, int right, int bottom, TColor colourA,
                 TColor colourB);
