// Finished exercises as the history records them, each with an id of its own.
#pragma once

#include "progress/ResultRecord.h"

#include <QString>

// A result with Polish text, a few keys and what was typed instead of one of them.
inline ResultRecord sampleResult(const QString& kind = QStringLiteral("Lekcja 9: ąęśżźćńłó")) {
    KeyTally keys;
    keys.add('a', 'a', 120);
    keys.add('\xB9', 'a', 300); // ą typed as a
    keys.add('\xB9', 's', std::nullopt);
    keys.add('k', 'k', 900);
    ExerciseOutcome outcome;
    outcome.kind = {kind, QStringLiteral("polski")};
    outcome.figures = resultFigures(4, 2, 6000);
    outcome.elapsedMs = 6000;
    outcome.grade = QStringLiteral("niedostateczny");
    outcome.keys = &keys;
    return resultRecordOf(outcome, QDateTime(QDate(2026, 12, 1), QTime(18, 30, 5, 250)));
}
