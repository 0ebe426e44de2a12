// The fonts the panes draw in, made as PaintBox::setCanvasFont makes them.
#pragma once

#include <QFont>
#include <QString>

inline QFont paneFont(const char* family, int pixelSize) {
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(pixelSize);
    f.setStyleHint(QString::fromLatin1(family).startsWith(QLatin1String("Courier"))
                       ? QFont::TypeWriter
                       : QFont::SansSerif);
    return f;
}
