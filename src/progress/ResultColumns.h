// The columns of the results history, as the CSV file and the history table show them.
#pragma once

#include "progress/ProgressStore.h"

#include <QString>
#include <cstdint>

enum class ResultColumn {
    Date,
    Kind,
    Dictionary,
    Typed,
    Errors,
    Seconds,
    Speed,
    Wpm,
    Effective,
    Grade,
    // The history table's alone: the CSV file has what it is computed from.
    ErrorPercent,
};
// The CSV file's columns, Date to Grade.
inline constexpr int resultColumnCount = int(ResultColumn::Grade) + 1;

QString resultColumnTitle(ResultColumn column);
// Whether the column's cells are whole numbers or seconds, which the program formats itself.
bool resultColumnIsNumber(ResultColumn column);
// The same text under every locale: numbers in ASCII digits, '.' before the tenths of seconds.
QString resultCellText(const ResultRow& row, ResultColumn column);

// "yyyy-MM-dd HH:mm:ss" in local time; empty for an invalid time.
QString resultDateText(const QDateTime& finishedAt);
// Seconds with one decimal, rounded half away from zero: 12350 ms → "12.4".
QString elapsedSecondsText(std::int32_t elapsedMs);
// The same tenths of a second: 12350 ms → 124.
std::int64_t elapsedTenths(std::int32_t elapsedMs);
// Errors per hundred typed, as the results box counts them.
std::int32_t errorPercent(const ResultRow& row);
