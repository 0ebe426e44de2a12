// 24-bit colour integers with red in the lowest byte, and the named colours the program uses.
#pragma once

#include <QColor>
#include <cstdint>

using TColor = std::int32_t;

inline constexpr TColor clBlack = 0;
inline constexpr TColor clMaroon = 128;
inline constexpr TColor clRed = 255;
inline constexpr TColor clGreen = 32768;
inline constexpr TColor clLime = 65280;
inline constexpr TColor clTeal = 8421376;
inline constexpr TColor clGray = 8421504;
inline constexpr TColor clSilver = 12632256;
inline constexpr TColor clWhite = 16777215;
// System colour: the window text colour of the desktop theme (black here).
inline constexpr TColor clWindowText = -2147483640;
inline constexpr TColor paneColour = 15793151;

inline constexpr int redOf(TColor c) {
    return c & 0xFF;
}
inline constexpr int greenOf(TColor c) {
    return (c >> 8) & 0xFF;
}
inline constexpr int blueOf(TColor c) {
    return (c >> 16) & 0xFF;
}
inline constexpr TColor rgbColour(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

// 0xFFrrggbb as QImage::Format_RGB32 stores it. System colours resolve to black.
inline constexpr std::uint32_t toQRgb(TColor c) {
    if (c < 0)
        return 0xFF000000u;
    return 0xFF000000u | (std::uint32_t(redOf(c)) << 16) | (std::uint32_t(greenOf(c)) << 8) |
           std::uint32_t(blueOf(c));
}
inline constexpr TColor fromQRgb(std::uint32_t rgb) {
    return rgbColour(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}
inline QColor toQColor(TColor c) {
    return QColor::fromRgb(toQRgb(c));
}
inline TColor fromQColor(const QColor& c) {
    return fromQRgb(c.rgb());
}
