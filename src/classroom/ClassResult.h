// A finished exercise on its way to the class server, with the learner it belongs to.
#pragma once

#include "progress/ResultRecord.h"

#include <QString>

struct ClassResult {
    bool operator==(const ClassResult&) const = default;

    ResultRecord record;
    QString learnerUid;  // the learner's id in the local store
    QString learnerName; // as the learner wrote it
    QString course;      // the course stage it was typed in, empty outside the course
};
