/*
 * Draws the keyboard map. Each PC key becomes a face in its finger's colours with white labels,
 * and a row of five swatches naming the fingers is centred below the keys. keyboardMapKey and
 * keyboardMapSwatch compute the rectangles, and keyboardMapPicture paints through them.
 * fingerColours and fingerLabel give each finger its two colours and its Polish name, and the
 * legend uses both.
 */
#include "windows/KeyboardMapPicture.h"

#include "keyboard/KeyShape.h"
#include "platform/Cp1250.h"
#include "windows/WindowFont.h"

#include <QFontMetrics>
#include <array>

namespace {
// A letter key is one unit square; keys are set apart by a gap.
constexpr int keyUnit = 34;
constexpr int gap = 2;
constexpr int keysLeft = 6;
constexpr int keysTop = 5;
// The legend starts 7 px below the cell of the last key row: 5 + rows × 34 + 7.
constexpr int legendTop = keysTop + pcKeyboardRowCount * keyUnit + 7;
constexpr int swatchWidth = 20;
constexpr int swatchHeight = 16;
constexpr int swatchToLabel = 4;
constexpr int entrySpacing = 12;
// The picture's last columns are white margin.
constexpr int shownWidth = keyboardMapWidth - 7;

// The legend runs left to right in this order, and both the layout and the painting follow it.
constexpr std::array<Finger, 5> legendOrder = {Finger::Little, Finger::Ring, Finger::Middle,
                                               Finger::Index, Finger::Thumb};

QFont labelFont() {
    return windowFont(11, true);
}
QFont legendFont() {
    return windowFont(10);
}

// Measured in the same font the legend text is drawn in.
int legendLabelWidth(Finger finger) {
    return QFontMetrics(legendFont()).horizontalAdvance(fingerLabel(finger));
}

// White on any finger colour: a shadow in the key's dark shade keeps it readable on the light
// band and on yellow.
void whiteLabel(Canvas& canvas, int x, int y, const std::string& text, TColor shadow) {
    // A clear brush draws the text with no box behind it. The shadow goes one pixel down and
    // right, and the white text is drawn over it.
    canvas.brush.style = BrushStyle::Clear;
    canvas.font.color = shadow;
    canvas.TextOut(x + 1, y + 1, text);
    canvas.font.color = clWhite;
    canvas.TextOut(x, y, text);
}

// Two labels go at the top-left and bottom-left corners; a single character is centred both ways;
// a longer single label sits 6 px in and is centred vertically. The height of the top label is
// also used to place the bottom one.
void drawMapKey(Canvas& canvas, const PcKey& k, const TRect& r) {
    const FingerColours colours = fingerColours(k.finger);
    drawKeyFace(canvas, r.left, r.top, r.right, r.bottom, colours.dark, colours.light);
    const std::string top = k.top, bottom = k.bottom;
    const int textHeight = canvas.TextHeight(top);
    if (!bottom.empty()) {
        whiteLabel(canvas, r.left + 7, r.top + 3, top, colours.dark);
        whiteLabel(canvas, r.left + 7, r.bottom - 3 - textHeight, bottom, colours.dark);
    } else if (top.size() == 1) {
        whiteLabel(canvas, (r.left + r.right - canvas.TextWidth(top)) / 2,
                   (r.top + r.bottom - textHeight) / 2, top, colours.dark);
    } else {
        whiteLabel(canvas, r.left + 6, (r.top + r.bottom - textHeight) / 2, top, colours.dark);
    }
}
} // namespace

FingerColours fingerColours(Finger finger) {
    switch (finger) {
    case Finger::Little:
        return {rgbColour(0, 0, 150), rgbColour(90, 130, 255)};
    case Finger::Ring:
        return {rgbColour(150, 0, 0), rgbColour(255, 90, 90)};
    case Finger::Middle:
        return {rgbColour(130, 0, 130), rgbColour(255, 100, 255)};
    case Finger::Index:
        return {rgbColour(0, 110, 0), rgbColour(70, 225, 70)};
    case Finger::Thumb:
        return {rgbColour(160, 130, 0), rgbColour(255, 240, 60)};
    }
    // Reached only for a value outside the five fingers.
    return {clBlack, clBlack};
}

QString fingerLabel(Finger finger) {
    switch (finger) {
    case Finger::Little:
        return QStringLiteral("Małe Palce");
    case Finger::Ring:
        return QStringLiteral("Palce Serdeczne");
    case Finger::Middle:
        return QStringLiteral("Palce Środkowe");
    case Finger::Index:
        return QStringLiteral("Palce Wskazujące");
    case Finger::Thumb:
        return QStringLiteral("Kciuki");
    }
    return {};
}

// Key widths are counted in quarter units, and a key starts after the quarters of the keys before
// it in its row; index must lie within the row. For example, after a key of 6 quarters, a key of 4
// quarters starts at x = 6 + 6·34/4 = 57 and ends at 6 + 10·34/4 − 2 = 89. Each edge is rounded on
// its own, so rounding errors do not add up along a row.
TRect keyboardMapKey(int row, int index) {
    const auto keys = pcKeyboardRow(row);
    int from = 0;
    for (int i = 0; i < index; ++i)
        from += keys[i].quarters;
    const int to = from + keys[index].quarters;
    const int top = keysTop + row * keyUnit;
    return {keysLeft + from * keyUnit / 4, top, keysLeft + to * keyUnit / 4 - gap,
            top + keyUnit - gap};
}

// The total width of the five entries, less the spacing after the last one, is centred in
// shownWidth. The entries before finger are then stepped over to reach its left edge.
TRect keyboardMapSwatch(Finger finger) {
    int total = -entrySpacing;
    for (Finger f : legendOrder)
        total += swatchWidth + swatchToLabel + legendLabelWidth(f) + entrySpacing;
    int x = (shownWidth - total) / 2;
    for (Finger f : legendOrder) {
        if (f == finger)
            break;
        x += swatchWidth + swatchToLabel + legendLabelWidth(f) + entrySpacing;
    }
    // Inclusive corners: a swatch covers 20 by 16 pixels.
    return {x, legendTop, x + swatchWidth - 1, legendTop + swatchHeight - 1};
}

QImage keyboardMapPicture() {
    QImage image(keyboardMapWidth, keyboardMapHeight, QImage::Format_RGB32);
    image.fill(toQRgb(clWhite));
    Canvas canvas(&image);

    // Key labels use the bold 11 font; the legend switches to its own font after them.
    canvas.font.qfont = labelFont();
    for (int row = 0; row < pcKeyboardRowCount; ++row) {
        const auto keys = pcKeyboardRow(row);
        for (int i = 0; i < int(keys.size()); ++i)
            drawMapKey(canvas, keys[i], keyboardMapKey(row, i));
    }

    canvas.font.qfont = legendFont();
    canvas.font.color = clBlack;
    canvas.brush.style = BrushStyle::Clear;
    for (Finger f : legendOrder) {
        const TRect s = keyboardMapSwatch(f);
        const FingerColours colours = fingerColours(f);
        drawKeyFace(canvas, s.left, s.top, s.right, s.bottom, colours.dark, colours.light);
        // Canvas takes bytes, so the name is converted to CP1250, with '?' for any character it
        // cannot hold.
        const std::string label = toCp1250(fingerLabel(f), '?');
        // The label starts 4 px after the pixel that follows the swatch's inclusive right edge,
        // and is centred on the swatch's height.
        canvas.TextOut(s.right + 1 + swatchToLabel,
                       (s.top + s.bottom + 1 - canvas.TextHeight(label)) / 2, label);
    }
    return image;
}
