/*
 * Computes where a report period begins, in local time.
 */
#include "classroom/ClassOverview.h"

std::optional<QDateTime> periodStart(ClassPeriod period, const QDateTime& now) {
    const QDate today = now.toLocalTime().date();
    switch (period) {
    case ClassPeriod::ThisWeek:
        // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Wednesday steps back 1 - 3 = -2
        // days.
        return QDateTime(today.addDays(1 - today.dayOfWeek()), QTime(0, 0));
    case ClassPeriod::ThisMonth:
        return QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0));
    case ClassPeriod::Everything:
        break;
    }
    return std::nullopt;
}
