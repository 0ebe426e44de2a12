/*
 * Turns a stored ResultRow into the text of each history column, and names each column and says
 * whether it holds numbers. resultCellText switches on the column: most cells copy a field or
 * print it with QString::number, while Seconds and ErrorPercent are computed from elapsedMs, typed
 * and errors. The Seconds text is built from elapsedTenths, so the number and the text always
 * round the same way.
 */
#include "progress/ResultColumns.h"

#include "exercise/ExerciseOutcome.h"

QString resultColumnTitle(ResultColumn column) {
    switch (column) {
    case ResultColumn::Date:
        return QStringLiteral("Data");
    case ResultColumn::Kind:
        return QStringLiteral("Ćwiczenie");
    case ResultColumn::Dictionary:
        return QStringLiteral("Słownik");
    case ResultColumn::Typed:
        return QStringLiteral("Znaki");
    case ResultColumn::Errors:
        return QStringLiteral("Błędy");
    case ResultColumn::Seconds:
        return QStringLiteral("Czas [s]");
    case ResultColumn::Speed:
        return QStringLiteral("Znaki/min");
    case ResultColumn::Wpm:
        return QStringLiteral("WPM");
    case ResultColumn::Effective:
        return QStringLiteral("Faktyczne znaki/min");
    case ResultColumn::Grade:
        return QStringLiteral("Ocena");
    case ResultColumn::ErrorPercent:
        return QStringLiteral("Błędy [%]");
    }
    // Reached only by a value outside the enumerators, such as an int cast to ResultColumn. The
    // same holds for the fallbacks after the other switches.
    return {};
}

bool resultColumnIsNumber(ResultColumn column) {
    switch (column) {
    case ResultColumn::Date:
    case ResultColumn::Kind:
    case ResultColumn::Dictionary:
    case ResultColumn::Grade:
        return false;
    case ResultColumn::Typed:
    case ResultColumn::Errors:
    case ResultColumn::Seconds:
    case ResultColumn::Speed:
    case ResultColumn::Wpm:
    case ResultColumn::Effective:
    case ResultColumn::ErrorPercent:
        return true;
    }
    return false;
}

QString resultDateText(const QDateTime& finishedAt) {
    // A format string is read with the C locale's digits, whatever the user's locale.
    return finishedAt.isValid()
               ? finishedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
               : QString();
}

std::int64_t elapsedTenths(std::int32_t elapsedMs) {
    const std::int64_t ms = elapsedMs;
    // This is half away from zero, because integer division truncates toward zero. For example,
    // 12350 gives 12400 / 100 = 124, -12350 gives -12400 / 100 = -124, and 12349 gives 12399 / 100
    // = 123. Widening to 64 bits first keeps INT32_MAX + 50 from overflowing.
    return (ms < 0 ? ms - 50 : ms + 50) / 100;
}

std::int32_t errorPercent(const ResultRow& row) {
    // Recomputed from the row's counts rather than stored. Only the percent of the figures is
    // used.
    return resultFigures(row.typed, row.errors, row.elapsedMs).percent;
}

QString elapsedSecondsText(std::int32_t elapsedMs) {
    const std::int64_t tenths = elapsedTenths(elapsedMs);
    // The sign is written separately: otherwise -450 ms, which is -5 tenths, would give -5 / 10 =
    // 0 and lose its minus. Here it gives "-0.5".
    const std::int64_t magnitude = tenths < 0 ? -tenths : tenths;
    return QStringLiteral("%1%2.%3")
        .arg(tenths < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 10)
        .arg(magnitude % 10);
}

QString resultCellText(const ResultRow& row, ResultColumn column) {
    switch (column) {
    case ResultColumn::Date:
        return resultDateText(row.finishedAt);
    case ResultColumn::Kind:
        return row.kind;
    case ResultColumn::Dictionary:
        return row.dictionary;
    case ResultColumn::Typed:
        // QString::number always writes ASCII digits, whatever the locale.
        return QString::number(row.typed);
    case ResultColumn::Errors:
        return QString::number(row.errors);
    case ResultColumn::Seconds:
        return elapsedSecondsText(row.elapsedMs);
    case ResultColumn::Speed:
        return QString::number(row.speed);
    case ResultColumn::Wpm:
        return QString::number(row.wpm);
    case ResultColumn::Effective:
        return QString::number(row.effective);
    case ResultColumn::Grade:
        return row.grade;
    case ResultColumn::ErrorPercent:
        return QString::number(errorPercent(row));
    }
    return {};
}
