// One course lesson as the history keeps it: what the course replays to rebuild its state.
#pragma once

#include "progress/ResultRecord.h"

#include <QDateTime>
#include <cstdint>
#include <vector>

struct StoredLesson {
    bool operator==(const StoredLesson&) const = default;

    QDateTime finishedAt;
    std::int32_t elapsedMs = 0;
    std::int32_t typed = 0;
    std::vector<KeyRecord> keys; // by byte, ascending; without what was typed instead
};
