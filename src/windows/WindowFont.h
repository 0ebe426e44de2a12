// The font the program's windows are designed in, "MS Sans Serif", with a font of about its
// width where it is missing.
#pragma once

#include <QFont>
#include <QStringList>

inline QFont windowFont(int pixels, bool bold = false) {
    QFont f;
    f.setFamilies(QStringList{QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                              QStringLiteral("Arial")});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}
