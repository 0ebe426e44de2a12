// The splash picture: two hands resting on a keyboard, drawn in red outline on white.
#pragma once

#include <QImage>

inline constexpr int splashPictureWidth = 300;
inline constexpr int splashPictureHeight = 165;

QImage splashPicture();
