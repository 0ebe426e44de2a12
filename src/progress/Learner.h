// A learner who shares the computer with others: results, course state and targets of their own.
#pragma once

#include <QString>
#include <cstdint>

struct Learner {
    bool operator==(const Learner&) const = default;

    std::int64_t id = 0;
    QString uid; // made here, so that a class server can tell the learners of many computers apart
    QString name;
};
