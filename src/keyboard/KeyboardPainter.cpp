#include "keyboard/KeyboardPainter.h"

#include "keyboard/KeyGeometry.h"
#include "keyboard/KeyLabel.h"
#include "keyboard/KeyShape.h"
#include "keyboard/PolishLetters.h"
#include "platform/AppError.h"

#include <cstdint>
#include <string_view>

namespace {
// Labels are not clipped to their key, but only what can reach the pane is laid out: the
// position may be far outside the int range of the painter, and the label megabytes long.
void label(Canvas& canvas, std::int64_t x, std::int64_t y, const std::string& text) {
    const VisibleLabel part = visibleLabel(canvas, x, y, text);
    if (!part.text.empty())
        canvas.TextOut(int(part.x), int(y), std::string(part.text));
}

struct Colours {
    TColor a, b;
};

Colours coloursOfMode(LightMode lightMode) {
    const int mode = int(lightMode);
    if (mode & 4)
        return {clSilver, clWhite};
    if (mode & 2)
        return {clMaroon, clRed};
    return {clGreen, clLime};
}

bool isOneOf(std::string_view target, std::string_view symbols) {
    return target.size() == 1 && symbols.find(target[0]) != std::string_view::npos;
}

} // namespace

void drawKey(Canvas& canvas, const key& k, int left, int top, int right, int bottom, TColor colourA,
             TColor colourB) {
    const CanvasBatch batch(canvas);
    drawKeyFace(canvas, left, top, right, bottom, colourA, colourB);
    canvas.brush.style = BrushStyle::Clear;
    label(canvas, std::int64_t(left) + 5, std::int64_t(top) + 2, k.topLabel);
    label(canvas, std::int64_t(left) + 5, std::int64_t(top) + 15, k.bottomLabel);
}

void paintKeyboard(const keyb& keyboard, Canvas& canvas) {
    keyRectangles(keyboard, canvas.width(), [&](const KeyRect& r) {
        if (!keyboard.hidden)
            drawKey(canvas, *r.k, r.left, r.top, r.right, r.bottom, clSilver, clWhite);
    });
    if (keyboard.lit)
        lightKeys(keyboard, canvas, keyboard.litChar.substr(0, 1), LightMode::Next);
}

void lightKeys(const keyb& keyboard, Canvas& canvas, const std::string& character, LightMode mode) {
    const Colours colours = coloursOfMode(mode);
    std::string target = character;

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
        lightKeys(keyboard, canvas, "rShift", mode);
    if (isOneOf(target, "&*()_+{}:<^\">?|"))
        lightKeys(keyboard, canvas, "lShift", mode);
    if (const PolishLetter* p = findPolishLetter(lowerPolishLetters, target)) {
        lightKeys(keyboard, canvas, "AltGr", mode);
        target = p->target;
    }
    if (const PolishLetter* p = findPolishLetter(upperPolishLetters, target)) {
        lightKeys(keyboard, canvas, "AltGr", mode);
        lightKeys(keyboard, canvas, p->shift, mode);
        target = p->target;
    }
    if (target.size() == 1 && target[0] >= 'A' && target[0] <= 'Z') {
        lightKeys(keyboard, canvas, isOneOf(target, "HIJKLMNOPUY") ? "lShift" : "rShift", mode);
        target[0] = char(target[0] + 32);
    }

    keyRectangles(keyboard, canvas.width(), [&](const KeyRect& r) {
        const key& k = *r.k;
        if (!keyboard.hidden &&
            (k.name == target || k.bottomLabel == target || k.topLabel == target))
            drawKey(canvas, k, r.left, r.top, r.right, r.bottom, colours.a, colours.b);
    });
}
