// The framed containers of the main window: panels with a lowered edge, and etched bevels.
#pragma once

#include "platform/TColor.h"

#include <QFrame>

class Panel : public QFrame {
    Q_OBJECT
public:
    enum class Edge { None, Lowered };
    Panel(QWidget* parent, const char* name, Edge edge);

    // A panel keeps its own colour; the window's colour does not run into it.
    void setColour(TColor c);
    TColor colour() const;
};

// A lowered frame drawn around other controls; it holds none itself.
class Bevel : public QFrame {
    Q_OBJECT
public:
    Bevel(QWidget* parent, const char* name);
};
