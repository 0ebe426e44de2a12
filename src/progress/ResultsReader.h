// The results history read from its file a part at a time, for a window that must open at once
// on a history of any length: the rows in any order, a page of them, the kinds, the chart's points.
#pragma once

#include "progress/ProgressStore.h"
#include "progress/ResultColumns.h"
#include "progress/Trend.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// Which results, in which order. An empty kind lets every kind through.
struct ResultSelection {
    QString kind;
    ResultColumn column = ResultColumn::Date;
    bool descending = true;
};

// The speeds over time, oldest first: every result, or where there are too many to draw, the
// means of equal spans of time.
struct SpeedChartData {
    struct Point {
        double ms; // since 1970
        double speed;
        double effective;
    };
    std::vector<Point> points;
    std::int64_t results = 0;
    bool everyResult = true;
    // The first and the last result's time.
    double firstMs = 0;
    double lastMs = 0;
    // Of the effective speed over every result, per millisecond since 1970.
    std::optional<Trend> trend;
};

// Opens its own read-only connection: it never changes the file, which the store has brought up
// to date before. Every failure raises AppError (CorruptProgress for a damaged file).
class ResultsReader {
public:
    explicit ResultsReader(const std::filesystem::path& file);
    ~ResultsReader();
    ResultsReader(const ResultsReader&) = delete;
    ResultsReader& operator=(const ResultsReader&) = delete;

    // Every kind once, in Polish alphabetical order with numbers by value.
    QStringList kinds() const;
    // The ids of the selected results in their order; equal values newest first when
    // descending, oldest first when ascending. Texts in Polish order, as kinds() has them.
    std::vector<std::int64_t> ids(const ResultSelection& selection) const;
    // The results with these ids, in the same order; an id no longer stored is left out.
    std::vector<ResultRow> rows(std::span<const std::int64_t> ids) const;
    // Every result of the kind (empty: all) while there are at most maximumPoints of them,
    // else one point per span of time out of `spans`.
    SpeedChartData speedChart(const QString& kind, int maximumPoints, int spans) const;

private:
    // The first and the last result's time of the kind, in Julian days; none without a result.
    std::optional<std::pair<double, double>> timeRange(const QString& kind) const;

    QString connection_;
    QString fileName_;
};
