// The program's name and version, as every window and box shows it.
#pragma once

#include <QString>

inline QString programTitle() {
    return QStringLiteral("Kalvo 1.3");
}
