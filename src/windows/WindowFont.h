// The fonts the program's windows are designed in: "MS Sans Serif", with a font of about its
// width where it is missing, and the key labels' font.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

inline constexpr int formFontPixels = 11;

inline QString formFontFamily() {
    return QStringLiteral("MS Sans Serif");
}

// The key labels of the keyboard pane. The form's font falls back to a wider one in which
// "BackSpace" and "Caps Lock" run into their keys' frames: this family (fonts-liberation) is
// named outright, so that no font substitution decides the width.
inline QString keyLabelFontFamily() {
    return QStringLiteral("Liberation Sans");
}

inline QFont windowFont(int pixels, bool bold = false) {
    QFont f;
    f.setFamilies(
        QStringList{formFontFamily(), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// The main window's font for labels and captions.
inline QFont formFont() {
    return windowFont(formFontPixels);
}
