/*
 * A Panel gets an optional sunken one-pixel frame and paints its own background, starting from the
 * application's window colour. A Bevel only draws a sunken box.
 */
#include "platform/Panels.h"

#include <QApplication>

Panel::Panel(QWidget* parent, const char* name, Edge edge) : QFrame(parent) {
    setObjectName(QString::fromLatin1(name));
    setFocusPolicy(Qt::NoFocus);
    if (edge == Edge::Lowered) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(1);
    }
    setColour(fromQColor(QApplication::palette().color(QPalette::Window)));
}

void Panel::setColour(TColor c) {
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(c));
    setPalette(p);
    // Without auto-fill the palette's Window colour would not be painted behind the panel.
    setAutoFillBackground(true);
}

TColor Panel::colour() const {
    return fromQColor(palette().color(QPalette::Window));
}

Bevel::Bevel(QWidget* parent, const char* name) : QFrame(parent) {
    setObjectName(QString::fromLatin1(name));
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setLineWidth(1);
    setMidLineWidth(0);
}
