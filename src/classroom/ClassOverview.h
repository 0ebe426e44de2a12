// What the teacher sees of a class: one row per learner, and the class's keys summed.
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

enum class ClassPeriod { ThisWeek, ThisMonth, Everything };

// Where the period begins for someone whose clock reads now: Monday or the first of the month
// at midnight, local time; nothing for everything.
std::optional<QDateTime> periodStart(ClassPeriod period, const QDateTime& now);

// A key the learner misses most, among those pressed often enough to tell.
struct WeakClassKey {
    bool operator==(const WeakClassKey&) const = default;

    std::uint8_t byte = 0; // Windows-1250
    std::uint32_t presses = 0;
    std::uint32_t misses = 0;

    double errorRate() const { return presses ? double(misses) / presses : 0.0; }
};
// Fewer presses than this in the period say nothing about a key.
inline constexpr std::uint32_t classWeakKeyMinPresses = 20;
inline constexpr std::size_t classWeakKeyCount = 3;

// A figure over the period, and how the newest exercises compare with the ones before them.
struct TrendFigure {
    bool operator==(const TrendFigure&) const = default;

    double value = 0;             // over the whole period
    std::optional<double> recent; // the newest trendWindow exercises
    std::optional<double> before; // the trendWindow before them
    std::optional<double> change() const {
        if (!recent || !before)
            return std::nullopt;
        return *recent - *before;
    }
};
inline constexpr int trendWindow = 10;

struct LearnerOverview {
    QString learnerUid;
    QString name;
    QDateTime lastActivity;   // the newest result ever; invalid without one
    std::int64_t lessons = 0; // results in the period
    std::int64_t practisedMs = 0;
    TrendFigure speed;    // characters per minute, the mean of the results
    TrendFigure accuracy; // per cent of the characters typed right
    std::optional<QString> courseStage;
    std::vector<WeakClassKey> weakestKeys; // worst first
};
