// The fonts of the main window's form: family names as the form gives them, and their sizes.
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

// The form's font for labels and captions; where it is missing, a font of about its width.
inline QFont formFont() {
    QFont f;
    f.setFamilies(
        QStringList{formFontFamily(), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(formFontPixels);
    return f;
}
