// The results history read a part at a time: the order of every column, the kind filter, rows by
// id, the chart's points, and a file that is only ever read.
#include "progress/ResultsReader.h"

#include "HistoryFile.h"
#include "TempFiles.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
// Builds one result finished the given number of minutes after a fixed morning, so a row's minute
// orders it in time; wpm and effective come from speed and errors, e.g. speed 100 with 9 errors
// gives wpm 20 and effective 91.
ResultRow result(int minute, const char* kind, int speed, int typed, int errors,
                 const char* grade = "dobry") {
    ResultRow row;
    row.finishedAt = QDateTime(QDate(2024, 5, 3), QTime(9, 0)).addSecs(minute * 60);
    row.kind = QString::fromUtf8(kind);
    row.dictionary = QStringLiteral("polski");
    row.typed = typed;
    row.errors = errors;
    row.elapsedMs = 60'000 + speed;
    row.speed = speed;
    row.wpm = speed / 5;
    row.effective = speed - errors;
    row.grade = QString::fromUtf8(grade);
    return row;
}

// Kinds that sort differently by code point and in Polish, numbers that sort differently as
// text, and equal values that the time must order.
std::vector<ResultRow> history() {
    // The trailing numbers are the ids the rows are expected to get, inserted in this order into a
    // fresh file, so id order is also time order.
    return {
        result(0, "Lekcja 10: ąę", 100, 200, 9, "dobry"),          // 1
        result(1, "Lekcja 2: fj", 9, 7, 7, "bardzo dobry"),        // 2
        result(2, "Ćwiczenie z pliku.txt", 100, 3, 1, "celujący"), // 3
        result(3, "Zdania", 1000, 0, 0, "dostateczny"),            // 4
        result(4, "Lekcja 2: fj", 35, 100, 4, "dobry"),            // 5
    };
}

class ResultsReaderTest : public ::testing::Test {
protected:
    // Each test has its own fixture and so its own directory, and the five rows are written anew
    // for it.
    void SetUp() override { writeHistory(file, history()); }

    // Opens a new reader for each query; an empty kind asks for every kind, as the filter test
    // shows by getting all five ids back.
    std::vector<std::int64_t> ids(ResultColumn column, bool descending,
                                  const QString& kind = {}) const {
        return ResultsReader(file).ids({kind, column, descending});
    }

    // Declared before file, because members are initialised in declaration order and file's
    // initialiser calls dir.path.
    TempFiles dir;
    std::filesystem::path file = dir.path("progress.sqlite");
};

using Ids = std::vector<std::int64_t>;
} // namespace

// Speed traced: speeds 100, 9, 100, 1000, 35 give 2 (9), 5 (35), 1 and 3 (both 100, the older
// first), then 4 (1000). Errors per typed are 9/200, 7/7, 1/3, 0/0 and 4/100; the row with nothing
// typed counts as 0, and rows 1 and 5 show as 4 each, so time puts row 1 first.
TEST_F(ResultsReaderTest, OrdersEveryColumnByValueAndEqualValuesByTime) {
    const struct {
        ResultColumn column;
        Ids ascending;
    } cases[] = {
        {ResultColumn::Date, {1, 2, 3, 4, 5}},         {ResultColumn::Speed, {2, 5, 1, 3, 4}},
        {ResultColumn::Kind, {3, 2, 5, 1, 4}},  // Ćwiczenie, Lekcja 2, Lekcja 10, Zdania
        {ResultColumn::Grade, {2, 3, 1, 5, 4}}, // bardzo dobry, celujący, dobry, dostateczny
        {ResultColumn::ErrorPercent, {4, 1, 5, 3, 2}}, // 0, 4, 4, 33, 100: as the results box
        {ResultColumn::Typed, {4, 3, 2, 5, 1}},        {ResultColumn::Errors, {4, 3, 5, 2, 1}},
        {ResultColumn::Effective, {2, 5, 1, 3, 4}},
    };
    for (const auto& c : cases) {
        // Names the column in any failure from the loop.
        SCOPED_TRACE(resultColumnTitle(c.column).toStdString());
        EXPECT_EQ(ids(c.column, false), c.ascending);
    }
    // Descending, equal values newest first: the exact reverse.
    EXPECT_EQ(ids(ResultColumn::Speed, true), (Ids{4, 3, 1, 5, 2}));
    EXPECT_EQ(ids(ResultColumn::Kind, true), (Ids{4, 1, 5, 2, 3}));
    // Every row has the same dictionary, so this order is time alone, newest first.
    EXPECT_EQ(ids(ResultColumn::Dictionary, true), (Ids{5, 4, 3, 2, 1}));
}

TEST_F(ResultsReaderTest, FiltersByKindAndListsEveryKindInPolishOrder) {
    const QString lesson = QStringLiteral("Lekcja 2: fj");
    EXPECT_EQ(ids(ResultColumn::Date, true, lesson), (Ids{5, 2}));
    EXPECT_EQ(ids(ResultColumn::Speed, false, lesson), (Ids{2, 5}));
    // The kind is matched whole: a prefix of two kinds matches neither.
    EXPECT_TRUE(ids(ResultColumn::Date, true, QStringLiteral("Lekcja")).empty());
    // The two rows of "Lekcja 2: fj" give it once, in the same Polish order as the Kind column.
    EXPECT_EQ(ResultsReader(file).kinds(),
              (QStringList{QStringLiteral("Ćwiczenie z pliku.txt"), lesson,
                           QStringLiteral("Lekcja 10: ąę"), QStringLiteral("Zdania")}));
}

TEST_F(ResultsReaderTest, RowsComeInTheOrderAskedWithoutTheIdsNoLongerStored) {
    const std::vector<ResultRow> stored = storedRows(file);
    const Ids asked = {4, 99, 1, 3};
    const std::vector<ResultRow> rows = ResultsReader(file).rows(asked);
    ASSERT_EQ(rows.size(), 3u);
    // stored is oldest first and ids follow insertion, so id 4 is stored[3], id 1 stored[0], id 3
    // stored[2]; id 99 is dropped.
    const std::size_t expected[] = {3, 0, 2};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ResultRow& want = stored[expected[i]];
        EXPECT_EQ(rows[i].id, want.id);
        EXPECT_EQ(rows[i].finishedAt, want.finishedAt);
        EXPECT_EQ(rows[i].kind, want.kind);
        EXPECT_EQ(rows[i].grade, want.grade);
        EXPECT_EQ(rows[i].speed, want.speed);
        EXPECT_EQ(rows[i].elapsedMs, want.elapsedMs);
    }
    EXPECT_TRUE(ResultsReader(file).rows({}).empty());
}

// Polish order needs a table of the connection's own; the file itself is never written.
TEST_F(ResultsReaderTest, NeverChangesTheFileAndOpensNoMissingOne) {
    // Reads the whole file's bytes, so any write by the reader shows as a difference.
    const auto read = [](const std::filesystem::path& f) {
        QFile in(QString::fromStdString(f.string()));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return in.readAll();
    };
    const QByteArray before = read(file);
    {
        ResultsReader reader(file);
        reader.ids({{}, ResultColumn::Kind, false});
        reader.ids({QStringLiteral("Zdania"), ResultColumn::Grade, true});
        reader.speedChart({}, 2, 2);
    }
    EXPECT_EQ(read(file), before);
    // Only the history file is in the directory: the reader leaves no journal or other file beside
    // it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path("")), {}), 1);

    // A missing file throws, and opening it does not create it.
    EXPECT_THROW(ResultsReader(dir.path("brak.sqlite")).kinds(), AppError);
    EXPECT_FALSE(std::filesystem::exists(dir.path("brak.sqlite")));
}

TEST_F(ResultsReaderTest, ChartHasEveryResultInTimeOrderWhileFewEnough) {
    // The limit 5 equals the five results, so every result is charted.
    const SpeedChartData chart = ResultsReader(file).speedChart({}, 5, 2);
    EXPECT_TRUE(chart.everyResult);
    EXPECT_EQ(chart.results, 5);
    ASSERT_EQ(chart.points.size(), 5u);
    const std::vector<ResultRow> rows = history();
    std::vector<std::pair<double, double>> effective;
    for (std::size_t i = 0; i < 5; ++i) {
        const ResultRow& row = rows[i];
        EXPECT_EQ(chart.points[i].ms, double(row.finishedAt.toMSecsSinceEpoch()));
        EXPECT_EQ(chart.points[i].speed, row.speed);
        EXPECT_EQ(chart.points[i].effective, row.effective);
        effective.emplace_back(chart.points[i].ms, row.effective);
    }
    EXPECT_EQ(chart.firstMs, effective.front().first);
    EXPECT_EQ(chart.lastMs, effective.back().first);
    ASSERT_TRUE(chart.trend);
    // The trend is the least-squares line of effective speed against finish time in milliseconds.
    EXPECT_NEAR(chart.trend->slope, leastSquaresTrend(effective)->slope, 1e-15);

    const SpeedChartData lesson =
        ResultsReader(file).speedChart(QStringLiteral("Lekcja 2: fj"), 5, 2);
    ASSERT_EQ(lesson.points.size(), 2u);
    EXPECT_EQ(lesson.points[0].speed, 9);
    EXPECT_EQ(lesson.points[1].speed, 35);
    // An unknown kind gives no points.
    EXPECT_TRUE(ResultsReader(file).speedChart(QStringLiteral("Lekcja"), 5, 2).points.empty());
}

// Over the limit, each span of time gives the means of its results at their mean time.
TEST_F(ResultsReaderTest, ChartOfTooManyResultsHasTheMeansOfEachSpanOfTime) {
    // Five results over the limit 4 are grouped into 3 spans: minutes 0 to 4 are 240000 ms, split
    // at 80000 and 160000 ms, giving mean times 30000, 120000 and 210000 ms.
    const SpeedChartData chart = ResultsReader(file).speedChart({}, 4, 3);
    EXPECT_FALSE(chart.everyResult);
    EXPECT_EQ(chart.results, 5);
    // Thirds of minutes 0 to 4: minutes 0 and 1, minute 2, minutes 3 and 4 (the last one's end).
    ASSERT_EQ(chart.points.size(), 3u);
    const double start = double(history()[0].finishedAt.toMSecsSinceEpoch());
    EXPECT_NEAR(chart.points[0].ms, start + 30'000, 1);
    EXPECT_DOUBLE_EQ(chart.points[0].speed, (100 + 9) / 2.0);
    EXPECT_DOUBLE_EQ(chart.points[0].effective, (91 + 2) / 2.0);
    EXPECT_NEAR(chart.points[1].ms, start + 120'000, 1);
    EXPECT_DOUBLE_EQ(chart.points[1].speed, 100);
    EXPECT_NEAR(chart.points[2].ms, start + 210'000, 1);
    EXPECT_DOUBLE_EQ(chart.points[2].speed, (1000 + 35) / 2.0);

    // The trend is still that of every result.
    std::vector<std::pair<double, double>> effective;
    for (const ResultRow& row : history())
        effective.emplace_back(double(row.finishedAt.toMSecsSinceEpoch()), row.effective);
    const auto expected = leastSquaresTrend(effective);
    ASSERT_TRUE(chart.trend && expected);
    // The trend lines are compared by their values at both ends of the chart rather than by slope.
    EXPECT_NEAR(chart.trend->at(chart.firstMs), expected->at(chart.firstMs), 1e-6);
    EXPECT_NEAR(chart.trend->at(chart.lastMs), expected->at(chart.lastMs), 1e-6);
}
