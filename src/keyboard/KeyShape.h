// Drawing one shaded key: blend, face and frame (the unit Unit6).
#pragma once

#include "platform/Canvas.h"

// Each channel moves from `from` toward `to` by percent (clamped to 0..100).
TColor blendColour(TColor from, TColor to, int percent);
// One-pixel frame whose four outer corners keep the background.
void drawKeyFrame(Canvas& canvas, int left, int top, int right, int bottom, TColor colour);
// Shaded face from colourA toward colourB, lit sides, then the frame in colourA.
void drawKeyFace(Canvas& canvas, int left, int top, int right, int bottom, TColor colourA,
                 TColor colourB);
