/*
 * Copies an exercise outcome into a record that owns its data, giving it a fresh id and keeping
 * the per-key counts only for bytes that were pressed.
 */
#include "progress/ResultRecord.h"

#include <QUuid>

ResultRecord resultRecordOf(const ExerciseOutcome& outcome, const QDateTime& finishedAt) {
    ResultRecord r;
    // Each call draws a new random UUID, so the same outcome recorded twice gets two ids.
    r.uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    r.finishedAt = finishedAt;
    r.kind = outcome.kind.name;
    r.dictionary = outcome.kind.dictionary;
    r.typed = outcome.figures.typed;
    r.errors = outcome.figures.errors;
    r.elapsedMs = outcome.elapsedMs;
    r.speed = outcome.figures.speed;
    r.wpm = outcome.figures.wpm;
    r.effective = outcome.figures.effective;
    r.grade = outcome.grade;
    if (outcome.keys)
        for (int b = 0; b < 256; ++b) {
            const KeyCount& k = (*outcome.keys)[char(b)];
            // Bytes that were never pressed are skipped.
            if (k.hits + k.misses == 0)
                continue;
            KeyRecord key{std::uint8_t(b), k.hits, k.misses, k.timed, k.timeMs, {}};
            for (const auto& [typed, count] : k.wrong)
                key.wrong.emplace_back(std::uint8_t(typed), count);
            r.keys.push_back(std::move(key));
        }
    return r;
}
