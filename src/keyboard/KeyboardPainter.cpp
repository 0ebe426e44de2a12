/*
 * Paints the on-screen keyboard. keyRectangles yields each key's rectangle, and drawKey shades the
 * face and draws both labels. drawLitKey picks colours from the light mode, or from the finger
 * chart when look.fingers is set, and adds home bumps and AltGr letters. paintKeyboard draws every
 * key unlit and then lights the next character. lightKeys maps a character to key ids, lights its
 * modifier keys first by recursion, and redraws the matching keys.
 */
#include "keyboard/KeyboardPainter.h"

#include "keyboard/FingerChart.h"
#include "keyboard/KeyGeometry.h"
#include "keyboard/KeyLabel.h"
#include "keyboard/KeyShape.h"
#include "keyboard/PolishLetters.h"
#include "platform/AppError.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace {
// Labels are not clipped to their key, but only what can reach the pane is laid out: the
// position may be far outside the int range of the painter, and the label megabytes long.
void label(Canvas& canvas, std::int64_t x, std::int64_t y, const std::string& text) {
    // Only the bytes that can reach the pane are drawn; an empty part means nothing of the label
    // shows.
    const VisibleLabel part = visibleLabel(canvas, x, y, text);
    if (!part.text.empty())
        canvas.TextOut(int(part.x), int(y), std::string(part.text));
}

struct Colours {
    TColor a, b;
};

// The mode is read as bits, and 4 wins over 2; with neither set the colours are green and lime.
// For example, a mode whose value is 6 gives silver and white.
Colours coloursOfMode(LightMode lightMode) {
    const int mode = int(lightMode);
    if (mode & 4)
        return {clSilver, clWhite};
    if (mode & 2)
        return {clMaroon, clRed};
    return {clGreen, clLime};
}

// The AltGr letters are smaller than the labels, so that they do not compete with them.
constexpr int altGrLetterPixels = 9;
const TColor altGrLetterColour = rgbColour(0, 0, 128);
const TColor homeBumpColour = rgbColour(64, 64, 64);

// A short bar low in the middle of the key, where the real key has its bump.
void drawHomeBump(Canvas& canvas, const KeyRect& r) {
    const std::int64_t middle = (std::int64_t(r.left) + r.right) / 2;
    const std::int64_t y = std::int64_t(r.bottom) - 5;
    // Draws two rows of eight pixels, starting five pixels above the key's bottom edge, each pixel
    // clipped to the pane. For example, left 0 and right 31 give middle 15 and columns 11 to 18.
    for (std::int64_t row = y; row < y + 2; ++row)
        for (std::int64_t x = middle - 4; x < middle + 4; ++x)
            if (x >= 0 && row >= 0 && x < canvas.width() && row < canvas.height())
                canvas.SetPixel(int(x), int(row), homeBumpColour);
}

} // namespace

void drawAltGrLetter(Canvas& canvas, const KeyRect& r, char letter, TColor colour) {
    const CanvasColoursSaver colours(canvas);
    const QFont labelFont = canvas.font.qfont;
    QFont small = labelFont;
    small.setPixelSize(altGrLetterPixels);
    canvas.font.qfont = small;
    canvas.font.color = colour;
    canvas.brush.style = BrushStyle::Clear;
    const std::string text(1, letter);
    // Puts the letter in the bottom-right corner, measured in the small font: its right edge 2
    // pixels inside r.right and its bottom 1 pixel above r.bottom.
    label(canvas, std::int64_t(r.right) - 2 - canvas.TextWidth(text),
          std::int64_t(r.bottom) - 1 - canvas.TextHeight(text), text);
    // The full-size font is put back here, so later labels are not drawn small.
    canvas.font.qfont = labelFont;
}

namespace {
// The key in the colours of its light, or of its finger while unlit on the chart.
void drawLitKey(Canvas& canvas, const KeyRect& r, LightMode mode, KeyboardLook look) {
    const CanvasBatch batch(canvas);
    Colours colours = coloursOfMode(mode);
    const std::optional<Finger> finger = look.fingers ? fingerOf(*r.k) : std::nullopt;
    // Finger colours replace the mode colours only under bit 4, which coloursOfMode treats as
    // unlit; a lit key keeps its green or red.
    if (finger && (int(mode) & 4))
        colours = {fingerColour(*finger), blendColour(fingerColour(*finger), clWhite, 60)};
    drawKey(canvas, *r.k, r.left, r.top, r.right, r.bottom, colours.a, colours.b);
    // Without the chart look, no home bump or AltGr letter is drawn.
    if (!look.fingers)
        return;
    if (isHomeKey(*r.k))
        drawHomeBump(canvas, r);
    if (const char letter = altGrLetterOf(*r.k))
        drawAltGrLetter(canvas, r, letter, altGrLetterColour);
}

bool isOneOf(std::string_view target, std::string_view symbols) {
    // Only single-byte targets can match, so a key name such as Space never lights a Shift.
    return target.size() == 1 && symbols.find(target[0]) != std::string_view::npos;
}

} // namespace

void drawKey(Canvas& canvas, const key& k, int left, int top, int right, int bottom, TColor colourA,
             TColor colourB) {
    const CanvasBatch batch(canvas);
    drawKeyFace(canvas, left, top, right, bottom, colourA, colourB);
    canvas.brush.style = BrushStyle::Clear;
    // The face is shaded first, and the brush is clear so the labels sit on it. Both labels start
    // 5 pixels in from the left, the top one 2 pixels down and the bottom one 15.
    label(canvas, std::int64_t(left) + 5, std::int64_t(top) + 2, k.topLabel);
    label(canvas, std::int64_t(left) + 5, std::int64_t(top) + 15, k.bottomLabel);
}

void paintKeyboard(const keyb& keyboard, Canvas& canvas, KeyboardLook look) {
    keyRectangles(keyboard, canvas.width(), [&](const KeyRect& r) {
        // On a hidden keyboard the rectangles are still walked, but nothing is drawn.
        if (!keyboard.hidden)
            drawLitKey(canvas, r, LightMode::Unlit, look);
    });
    if (keyboard.lit)
        lightKeys(keyboard, canvas, keyboard.litChar.substr(0, 1), LightMode::Next, look);
}

void lightKeys(const keyb& keyboard, Canvas& canvas, const std::string& character, LightMode mode,
               KeyboardLook look) {
    std::string target = character;

    // The space is mapped before the empty check, so a single space becomes the key name Space.
    if (target == " ")
        target = "Space";
    if (target.empty())
        throw AppError(QStringLiteral("Range check error"));
    if (target[0] == '\b')
        target = "BackSpace";
    if (target[0] == '\r')
        target = "Enter";

    // The Shift of the other hand, and AltGr for the Polish letters, go first.
    if (isOneOf(target, "~!@#$%"))
        lightKeys(keyboard, canvas, "rShift", mode, look);
    // The first group lights rShift and this group lights lShift, before the key itself is drawn.
    if (isOneOf(target, "&*()_+{}:<^\">?|"))
        lightKeys(keyboard, canvas, "lShift", mode, look);
    // A lower-case Polish letter lights AltGr and continues with p->target as the key to light; an
    // upper-case one also lights the Shift it names.
    if (const PolishLetter* p = findPolishLetter(lowerPolishLetters, target)) {
        lightKeys(keyboard, canvas, "AltGr", mode, look);
        target = p->target;
    }
    if (const PolishLetter* p = findPolishLetter(upperPolishLetters, target)) {
        lightKeys(keyboard, canvas, "AltGr", mode, look);
        lightKeys(keyboard, canvas, p->shift, mode, look);
        target = p->target;
    }
    // Upper-case letters in the listed set light lShift and any other upper-case letter lights
    // rShift; adding 32 then gives the lower-case key. For example, Q lights rShift and then the
    // key q.
    if (target.size() == 1 && target[0] >= 'A' && target[0] <= 'Z') {
        lightKeys(keyboard, canvas, isOneOf(target, "HIJKLMNOPUY") ? "lShift" : "rShift", mode,
                  look);
        target[0] = char(target[0] + 32);
    }

    // Every key whose name or either label equals the target is redrawn, so a layout with two such
    // keys lights both.
    keyRectangles(keyboard, canvas.width(), [&](const KeyRect& r) {
        const key& k = *r.k;
        if (!keyboard.hidden &&
            (k.name == target || k.bottomLabel == target || k.topLabel == target))
            drawLitKey(canvas, r, mode, look);
    });
}
