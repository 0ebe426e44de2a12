// A notice as a failed check prints it: its caption, icon and text.
#pragma once

#include "platform/Notice.h"

#include <optional>
#include <ostream>

inline void PrintTo(const Notice& n, std::ostream* os) {
    *os << '[' << n.caption.toStdString() << ", icon " << static_cast<int>(n.icon) << "] "
        << n.text.toStdString();
}

// The box the readers give for a file without size.
inline Notice unreadableFile() {
    return {QStringLiteral("Błąd odczytu pliku!"), QStringLiteral("Error"), NoticeIcon::Stop};
}
