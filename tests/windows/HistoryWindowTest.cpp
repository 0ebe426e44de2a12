// The history window: chart and table of the recorded results, the kind filter, CSV export.
#include "windows/HistoryWindow.h"

#include "BoxLog.h"
#include "HistoryFile.h"
#include "LocaleScope.h"
#include "TempFiles.h"

#include "platform/OpenDialog.h"
#include "progress/ResultColumns.h"
#include "progress/ResultsCsv.h"
#include "progress/Trend.h"
#include "windows/ResultsTable.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QTableView>
#include <QValueAxis>
#include <algorithm>
#include <fstream>
#include <sstream>

namespace {
// Derives the other fields from speed and effective. typed is twice the speed, errors is (speed −
// effective) / 10 in integer division, wpm is speed / 5, and every row lasts 120 s. For example,
// speed 100 and effective 90 give typed 200, errors 1 and wpm 20.
ResultRow result(int day, int hour, const char* kind, int speed, int effective) {
    ResultRow row;
    // The minute is always 30 and the seconds zero, so rows differ only by day and hour.
    row.finishedAt = QDateTime(QDate(2024, 5, day), QTime(hour, 30));
    row.kind = QString::fromUtf8(kind);
    row.dictionary = QStringLiteral("polski");
    row.typed = speed * 2;
    row.errors = (speed - effective) / 10;
    row.elapsedMs = 120'000;
    row.speed = speed;
    row.wpm = speed / 5;
    row.effective = effective;
    row.grade = QStringLiteral("dobry");
    return row;
}

// Out of time order, with speeds that sort differently as text and as numbers, and kinds that
// sort differently by code point and in Polish.
std::vector<ResultRow> history() {
    // Every row has its own day, so each ordering by time has a single answer. As text, "1000"
    // would sort before "9". By code point 'Ć' would follow 'Z' and "Lekcja 10" would precede
    // "Lekcja 2"; the expected order reverses both.
    return {
        result(3, 10, "Lekcja 2: fj", 100, 90),
        result(1, 9, "Lekcja 10: ąę", 9, 5),
        result(7, 18, "Ćwiczenie z pliku.txt", 250, 240),
        result(2, 12, "Lekcja 2: fj", 10, 8),
        result(9, 8, "Lekcja 2: fj", 35, 30),
        result(5, 20, "Zdania", 180, 150),
        result(4, 7, "Lekcja 10: ąę", 1000, 700),
    };
}

// Reads cells through the view's model, so the texts follow the current sort and kind filter.
// historySection turns the ResultColumn into its table position.
QStringList columnTexts(const QTableView& table, ResultColumn column) {
    QStringList texts;
    for (int r = 0; r < table.model()->rowCount(); ++r)
        texts << table.model()->index(r, historySection(column)).data().toString();
    return texts;
}

// The window on a history file of these results, as the main window opens it.
std::unique_ptr<HistoryWindow> windowOn(const TempFiles& dir, const std::vector<ResultRow>& rows) {
    const std::filesystem::path file = dir.path("progress.sqlite");
    // The file is written before the reader is made, so the window loads these rows while it is
    // being constructed.
    writeHistory(file, rows);
    return std::make_unique<HistoryWindow>(std::make_unique<ResultsReader>(file));
}

void sortBy(HistoryWindow& window, ResultColumn column, Qt::SortOrder order) {
    window.table->sortByColumn(historySection(column), order);
}

// Binary mode keeps line endings as written, so the CSV bytes compare exactly.
std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Builds the order the table shows by default: rows of the kind only, when one is given, then
// newest first. std::sort is not stable, but every row here has a distinct finishedAt, so the
// result is fixed.
std::vector<ResultRow> newestFirst(std::vector<ResultRow> rows, const QString& kind = {}) {
    if (!kind.isEmpty())
        std::erase_if(rows, [&kind](const ResultRow& row) { return row.kind != kind; });
    std::sort(rows.begin(), rows.end(),
              [](const ResultRow& a, const ResultRow& b) { return a.finishedAt > b.finishedAt; });
    return rows;
}

void chooseKind(HistoryWindow& window, const QString& kind) {
    const int index = window.kindFilter->findText(kind);
    // An unknown kind ends only this helper and leaves the filter unchanged; the failure is still
    // recorded against the test.
    ASSERT_GE(index, 0) << kind.toStdString();
    window.kindFilter->setCurrentIndex(index);
}

bool trendInLegend(const HistoryWindow& window) {
    // Counts the trend as shown only if it has a legend marker and that marker is visible.
    const auto markers = window.chartView->chart()->legend()->markers(window.trendSeries);
    return !markers.isEmpty() && markers.front()->isVisible();
}

// Members are built in declaration order. The C locale is set first, then the temporary directory,
// then the window on history(), so the window formats in the C locale and its file lives in dir.
// window refers into opened for the fixture's whole life.
class HistoryWindowTest : public ::testing::Test {
protected:
    void SetUp() override { window.show(); }
    void TearDown() override {
        // Dropping the dialog hook and the box log keeps one test's answers and boxes out of the
        // next.
        setSaveDialogAnswer({});
        clearShownBoxes();
    }

    LocaleScope locale{QLocale::c()};
    TempFiles dir;
    std::unique_ptr<HistoryWindow> opened = windowOn(dir, history());
    HistoryWindow& window = *opened;
};
} // namespace

TEST_F(HistoryWindowTest, HasItsCaptionsAndAnAxisOfTime) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Historia wyników"));
    EXPECT_EQ(window.objectName(), QStringLiteral("HistoryWindow"));
    EXPECT_EQ(window.speedSeries->name(), QStringLiteral("Prędkość"));
    EXPECT_EQ(window.effectiveSeries->name(), QStringLiteral("Faktyczna prędkość"));
    EXPECT_EQ(window.exportButton->text(), QStringLiteral("&Eksportuj CSV…"));
    EXPECT_EQ(window.closeButton->text(), QStringLiteral("Zamknij"));
    EXPECT_EQ(window.chartView->chart()->legend()->alignment(), Qt::AlignBottom);
    QStringList headers;
    for (int c = 0; c < window.table->model()->columnCount(); ++c)
        headers << window.table->model()->headerData(c, Qt::Horizontal).toString();
    // Wrapped headers are joined for comparison: a break after a slash is dropped, and any other
    // break becomes a space.
    headers.replaceInStrings(QStringLiteral("/\n"), QStringLiteral("/"));
    headers.replaceInStrings(QStringLiteral("\n"), QStringLiteral(" "));
    EXPECT_EQ(headers.join(u','), QStringLiteral("Data,Ćwiczenie,Słownik,Znaki,Błędy,Błędy [%],"
                                                 "Czas [s],Znaki/min,WPM,Faktyczne znaki/min,"
                                                 "Ocena"));

    // Every point lies inside the axes' ranges.
    const auto* time =
        qobject_cast<QDateTimeAxis*>(window.chartView->chart()->axes(Qt::Horizontal).value(0));
    const auto* speed =
        qobject_cast<QValueAxis*>(window.chartView->chart()->axes(Qt::Vertical).value(0));
    // qobject_cast yields null for an axis of another type, so both kinds must be present.
    ASSERT_TRUE(time && speed);
    for (const QLineSeries* series : {window.speedSeries, window.effectiveSeries}) {
        ASSERT_EQ(series->count(), 7);
        for (const QPointF& p : series->points()) {
            // Time bounds are strict, so the axis must reach past the first and last result. The
            // speed bounds may touch a point.
            EXPECT_GT(p.x(), double(time->min().toMSecsSinceEpoch()));
            EXPECT_LT(p.x(), double(time->max().toMSecsSinceEpoch()));
            EXPECT_GE(p.y(), speed->min());
            EXPECT_LE(p.y(), speed->max());
        }
    }
}

TEST_F(HistoryWindowTest, TableShowsTheNewestFirstWithTheCsvFilesTexts) {
    const auto expected = newestFirst(history());
    ASSERT_EQ(window.table->model()->rowCount(), 7);
    for (int r = 0; r < 7; ++r) {
        // The table shows the time to the minute.
        const QString csvDate = resultCellText(expected[std::size_t(r)], ResultColumn::Date);
        // The first column omits the seconds. Appending ":00" recovers the CSV text because
        // result() puts every row on a whole minute. The tooltip holds the full CSV text.
        EXPECT_EQ(window.table->model()->index(r, 0).data().toString() + QStringLiteral(":00"),
                  csvDate);
        EXPECT_EQ(window.table->model()->index(r, 0).data(Qt::ToolTipRole).toString(), csvDate);
        // Every later column must match the CSV text of the same row, with each ResultColumn value
        // mapped to its table position.
        for (int c = 1; c < resultColumnCount; ++c)
            EXPECT_EQ(
                window.table->model()->index(r, historySection(ResultColumn(c))).data().toString(),
                resultCellText(expected[std::size_t(r)], ResultColumn(c)))
                << r << ' ' << c;
    }
    EXPECT_EQ(window.table->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(window.table->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// The ascending speeds 9 10 35 100 … prove a numeric sort; as text the order would start 10 100
// 1000.
TEST_F(HistoryWindowTest, SortsNumbersAsNumbersAndKindsInPolishOrder) {
    sortBy(window, ResultColumn::Speed, Qt::AscendingOrder);
    EXPECT_EQ(columnTexts(*window.table, ResultColumn::Speed).join(u' '),
              QStringLiteral("9 10 35 100 180 250 1000"));
    sortBy(window, ResultColumn::Effective, Qt::DescendingOrder);
    EXPECT_EQ(columnTexts(*window.table, ResultColumn::Effective).join(u' '),
              QStringLiteral("700 240 150 90 30 8 5"));
    // Ascending kinds put Ć before L and "Lekcja 2" before "Lekcja 10". removeDuplicates keeps
    // each first occurrence, so the list gives the order of the groups.
    sortBy(window, ResultColumn::Kind, Qt::AscendingOrder);
    QStringList kinds = columnTexts(*window.table, ResultColumn::Kind);
    kinds.removeDuplicates();
    const QStringList polishOrder{QStringLiteral("Ćwiczenie z pliku.txt"),
                                  QStringLiteral("Lekcja 2: fj"), QStringLiteral("Lekcja 10: ąę"),
                                  QStringLiteral("Zdania")};
    EXPECT_EQ(kinds, polishOrder);

    QStringList filterItems;
    for (int i = 0; i < window.kindFilter->count(); ++i)
        filterItems << window.kindFilter->itemText(i);
    // The filter offers the all-kinds item first, then each distinct kind once, in the same order
    // as the sorted column.
    EXPECT_EQ(filterItems, QStringList{QStringLiteral("Wszystkie")} + polishOrder);
}

TEST_F(HistoryWindowTest, FilterNarrowsTheChartAndTheTable) {
    const QString kind = QStringLiteral("Lekcja 2: fj");
    chooseKind(window, kind);
    EXPECT_EQ(columnTexts(*window.table, ResultColumn::Kind), QStringList(3, kind));
    // Three rows of the kind, newest first, with speeds 35, 100 and 10.
    EXPECT_EQ(columnTexts(*window.table, ResultColumn::Speed).join(u' '),
              QStringLiteral("35 100 10"));
    EXPECT_EQ(window.speedSeries->count(), 3);
    ASSERT_EQ(window.effectiveSeries->count(), 3);

    // The trend runs over the shown points, oldest to newest.
    std::vector<std::pair<double, double>> points;
    // The trend follows effective speed over time. is_sorted on the pairs checks that the times
    // rise, since no two are equal.
    for (const QPointF& p : window.effectiveSeries->points())
        points.emplace_back(p.x(), p.y());
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end()));
    // The fit is recomputed here. The window's trend is a two-point segment from the first to the
    // last shown time, each end at the fitted value, within 1e-6.
    const auto trend = leastSquaresTrend(points);
    ASSERT_TRUE(trend);
    ASSERT_EQ(window.trendSeries->count(), 2);
    EXPECT_EQ(window.trendSeries->at(0).x(), points.front().first);
    EXPECT_EQ(window.trendSeries->at(1).x(), points.back().first);
    EXPECT_NEAR(window.trendSeries->at(0).y(), trend->at(points.front().first), 1e-6);
    EXPECT_NEAR(window.trendSeries->at(1).y(), trend->at(points.back().first), 1e-6);
    EXPECT_TRUE(trendInLegend(window));

    // One exercise has no trend.
    chooseKind(window, QStringLiteral("Zdania"));
    // A single result leaves the trend empty and hides its legend marker.
    EXPECT_EQ(window.table->model()->rowCount(), 1);
    EXPECT_EQ(window.speedSeries->count(), 1);
    EXPECT_EQ(window.trendSeries->count(), 0);
    EXPECT_FALSE(trendInLegend(window));

    // Index 0 is the all-kinds item, which brings back all seven rows and the trend.
    window.kindFilter->setCurrentIndex(0);
    EXPECT_EQ(window.table->model()->rowCount(), 7);
    EXPECT_EQ(window.effectiveSeries->count(), 7);
    EXPECT_EQ(window.trendSeries->count(), 2);
    EXPECT_TRUE(trendInLegend(window));
}

// Export takes the rows as the table shows them. The first file keeps the filter and the default
// newest-first order; the second covers every row sorted by speed.
TEST_F(HistoryWindowTest, ExportWritesTheFilteredRowsInTheTablesOrder) {
    const QString kind = QStringLiteral("Lekcja 10: ąę");
    chooseKind(window, kind);
    window.exportTo(dir.path("lekcja.csv"));
    EXPECT_EQ(fileBytes(dir.path("lekcja.csv")), resultsCsv(newestFirst(history(), kind)));

    window.kindFilter->setCurrentIndex(0);
    sortBy(window, ResultColumn::Speed, Qt::AscendingOrder);
    window.exportTo(dir.path("wszystkie.csv"));
    // Every speed is distinct, so the unstable sort gives the same order as the table.
    auto bySpeed = history();
    std::sort(bySpeed.begin(), bySpeed.end(),
              [](const ResultRow& a, const ResultRow& b) { return a.speed < b.speed; });
    EXPECT_EQ(fileBytes(dir.path("wszystkie.csv")), resultsCsv(bySpeed));
}

// The save dialog is replaced by a hook that records each request and returns answer. Changing
// answer between clicks drives three outcomes: a chosen file, a cancel as nullopt, and a path
// inside a directory that was never made.
TEST_F(HistoryWindowTest, ExportButtonAsksForAFileAndShowsWhyItCannotWriteIt) {
    TempFiles exports;
    std::vector<SaveDialogOptions> asked;
    std::optional<std::filesystem::path> answer = exports.path("wybrany.csv");
    setSaveDialogAnswer([&](const SaveDialogOptions& options) {
        asked.push_back(options);
        return answer;
    });
    chooseKind(window, QStringLiteral("Zdania"));
    window.exportButton->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].fileName, QStringLiteral("historia.csv"));
    EXPECT_EQ(asked[0].filters, QStringList{QStringLiteral("CSV (*.csv)")});
    EXPECT_EQ(asked[0].defaultSuffix, QStringLiteral("csv"));
    // The written file holds only the filtered row, and success shows no box.
    EXPECT_EQ(fileBytes(exports.path("wybrany.csv")),
              resultsCsv(newestFirst(history(), QStringLiteral("Zdania"))));
    EXPECT_TRUE(shownBoxes().empty());

    // Cancel writes nothing.
    answer = std::nullopt;
    window.exportButton->click();
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(shownBoxes().empty());
    // The directory still holds only the file from the first export, so the cancel created
    // nothing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(exports.path("")), {}), 1);

    // Writing into the missing "brak" directory fails. The failure appears as one box marked as an
    // exception, naming the full path, and the window stays open.
    answer = exports.path("brak") / "historia.csv";
    window.exportButton->click();
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_TRUE(shownBoxes()[0].exception);
    EXPECT_EQ(shownBoxes()[0].text.toStdString(),
              "Nie można zapisać pliku: " + answer->string() + ".");
    EXPECT_TRUE(window.isVisible());
}

// With no rows the filter holds only the all-kinds item, every series is empty, the window still
// renders, and export writes exactly what resultsCsv gives for an empty list.
TEST(HistoryWindow, OpensOnAnEmptyHistory) {
    TempFiles dir;
    const auto opened = windowOn(dir, {});
    HistoryWindow& window = *opened;
    window.show();
    EXPECT_EQ(window.table->model()->rowCount(), 0);
    EXPECT_EQ(window.kindFilter->count(), 1);
    EXPECT_EQ(window.speedSeries->count(), 0);
    EXPECT_EQ(window.trendSeries->count(), 0);
    EXPECT_FALSE(window.grab().isNull());
    window.exportTo(dir.path("pusta.csv"));
    EXPECT_EQ(fileBytes(dir.path("pusta.csv")), resultsCsv({}));
}

TEST(HistoryWindow, CloseButtonClosesIt) {
    TempFiles dir;
    const auto opened = windowOn(dir, history());
    HistoryWindow& window = *opened;
    window.show();
    // Clicking close hides the dialog and leaves its result Rejected.
    window.closeButton->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);
}

TEST(HistoryWindow, MarksEachPointUnlessTheyCrowdTheLine) {
    std::vector<ResultRow> rows;
    // Kinds alternate, with odd k as "Zdania" and even as "Cyfry", while days cycle through 28 and
    // hours through 24.
    for (int k = 0; k < 600; ++k)
        rows.push_back(result(1 + k % 28, k % 24, k % 2 ? "Zdania" : "Cyfry", 100 + k, 90 + k));
    TempFiles dir;
    const auto opened = windowOn(dir, rows);
    HistoryWindow& window = *opened;
    EXPECT_EQ(window.speedSeries->count(), 600);
    // Markers are hidden at 600 points and at the filtered 300 but shown for the seven-row
    // history, so the limit lies between 7 and 300. The trend never shows markers.
    EXPECT_FALSE(window.speedSeries->pointsVisible());
    EXPECT_FALSE(window.effectiveSeries->pointsVisible());
    window.kindFilter->setCurrentIndex(window.kindFilter->findText(QStringLiteral("Zdania")));
    EXPECT_EQ(window.speedSeries->count(), 300);
    EXPECT_FALSE(window.speedSeries->pointsVisible());

    TempFiles fewDir;
    const auto fewOpened = windowOn(fewDir, history());
    HistoryWindow& few = *fewOpened;
    EXPECT_TRUE(few.speedSeries->pointsVisible());
    EXPECT_TRUE(few.effectiveSeries->pointsVisible());
    EXPECT_FALSE(few.trendSeries->pointsVisible());
}

// Labels of times alone hid the day; dates alone on a day's exercises would all be the same.
TEST(HistoryWindow, TimeAxisShowsDatesWithTheTimeOnlyWithinADay) {
    const QDateTime start(QDate(2024, 5, 3), QTime(9, 0));
    const struct {
        const char* what;
        qint64 apartSecs;
        QString format;
    } cases[] = {
        {"a few minutes", 4 * 60, QStringLiteral("yyyy-MM-dd HH:mm")},
        {"a day", 23 * 3600, QStringLiteral("yyyy-MM-dd HH:mm")},
        {"several days", 5 * 24 * 3600, QStringLiteral("yyyy-MM-dd")},
    };
    // Each case stores two results exactly apartSecs apart from the same start; finishedAt is
    // overwritten so the gap does not depend on result().
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ResultRow> rows = {result(3, 9, "Zdania", 100, 90),
                                       result(3, 9, "Zdania", 120, 110)};
        rows[0].finishedAt = start;
        rows[1].finishedAt = start.addSecs(c.apartSecs);
        TempFiles dir;
        const auto opened = windowOn(dir, rows);
        opened->show();
        const auto* axis =
            qobject_cast<QDateTimeAxis*>(opened->chartView->chart()->axes(Qt::Horizontal).value(0));
        ASSERT_TRUE(axis);
        EXPECT_EQ(axis->format(), c.format);
        // No two ticks closer than the labels can tell apart.
        const qint64 step = c.format.contains(u'H') ? 60'000 : 86'400'000;
        const qint64 span = axis->max().toMSecsSinceEpoch() - axis->min().toMSecsSinceEpoch();
        EXPECT_LE(qint64(axis->tickCount() - 1) * step, span);
    }
}

TEST(HistoryWindow, TrendLineStandsApartFromBothSpeedsInHue) {
    TempFiles dir;
    const auto opened = windowOn(dir, history());
    const QColor trend = opened->trendSeries->pen().color();
    for (const QLineSeries* series : {opened->speedSeries, opened->effectiveSeries}) {
        // The gap is measured around the hue circle, so hues 350 and 10 are 20 apart. The trend
        // must sit at least 60 from each speed and use a dashed or other non-solid pen.
        const int apart = std::abs(trend.hslHue() - series->pen().color().hslHue());
        EXPECT_GE(std::min(apart, 360 - apart), 60) << series->name().toStdString();
    }
    EXPECT_NE(opened->trendSeries->pen().style(), Qt::SolidLine);
}

// Numbers with a fraction in the user's locale; the error rate as the results box counts it.
TEST(HistoryWindow, TableWritesNumbersInTheUsersLocaleWithTheErrorRate) {
    // The four copies differ only in finishedAt, one minute apart. The newest-first table
    // therefore lists the figures in reverse: 0/0/0, 3/1/12 349, 7/7/500 and 200/9/61 250.
    std::vector<ResultRow> rows(4, result(3, 9, "Zdania", 100, 90));
    const struct {
        std::int32_t typed, errors, elapsedMs;
    } figures[] = {{200, 9, 61'250}, {7, 7, 500}, {3, 1, 12'349}, {0, 0, 0}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].finishedAt = rows[i].finishedAt.addSecs(qint64(i) * 60);
        rows[i].typed = figures[i].typed;
        rows[i].errors = figures[i].errors;
        rows[i].elapsedMs = figures[i].elapsedMs;
    }
    // Seconds show one decimal with the locale's separator: 12 349 ms gives 12.3, 500 gives 0.5,
    // 61 250 gives 61.3, and zero gives 0.0.
    const struct {
        QLocale locale;
        QString seconds;
    } locales[] = {
        {QLocale::c(), QStringLiteral("0.0 12.3 0.5 61.3")},
        {QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("0,0 12,3 0,5 61,3")},
    };
    for (const auto& l : locales) {
        SCOPED_TRACE(l.locale.name().toStdString());
        // The window is built and read while the scope is active, so its texts follow that locale.
        const LocaleScope scope(l.locale);
        TempFiles dir;
        const auto opened = windowOn(dir, rows);
        EXPECT_EQ(columnTexts(*opened->table, ResultColumn::Seconds).join(u' '), l.seconds);
        // Error rates are errors over typed: 1 of 3 shows 33, 7 of 7 shows 100, 9 of 200 shows 4,
        // and 0 of 0 shows 0. Whole numbers look the same in both locales.
        EXPECT_EQ(columnTexts(*opened->table, ResultColumn::ErrorPercent).join(u' '),
                  QStringLiteral("0 33 100 4"));
        // Sorting by error rate is numeric, with 4 before 33.
        sortBy(*opened, ResultColumn::ErrorPercent, Qt::AscendingOrder);
        EXPECT_EQ(columnTexts(*opened->table, ResultColumn::ErrorPercent).join(u' '),
                  QStringLiteral("0 4 33 100"));
    }
}

namespace {
// More results than the chart draws one by one, and more than the table reads at a time.
class LongHistory : public ::testing::Test {
protected:
    // 6000 divides by 3, so each of the three kinds has 2000 results.
    static constexpr int count = 6000;
    // Rebuilt the same way on every call, so tests can recompute expectations. Kinds cycle with k
    // % 3. Speed is 50 + (k · 7919) % 400, between 50 and 449; k = 1 gives 369. Results start 2220
    // s apart, about 154 days in all, and effective is speed minus k % 20.
    static std::vector<ResultRow> rows() {
        const char* kinds[] = {"Lekcja 10: ąę", "Lekcja 2: fj", "Ćwiczenie z pliku.txt"};
        std::vector<ResultRow> rows;
        for (int k = 0; k < count; ++k) {
            // Passing effective 0 makes errors speed / 10 before effective is set again below.
            ResultRow row = result(1, 0, kinds[k % 3], 50 + (k * 7919) % 400, 0);
            row.finishedAt = QDateTime(QDate(2023, 1, 1), QTime(8, 0)).addSecs(qint64(k) * 2220);
            row.effective = row.speed - k % 20;
            rows.push_back(row);
        }
        return rows;
    }

    void SetUp() override { window.show(); }

    // Same build order as the first fixture: locale, then directory, then the window on rows().
    LocaleScope locale{QLocale::c()};
    TempFiles dir;
    std::unique_ptr<HistoryWindow> opened = windowOn(dir, rows());
    HistoryWindow& window = *opened;
};
} // namespace

TEST_F(LongHistory, TableCountsSortsAndFiltersEveryResult) {
    EXPECT_EQ(window.table->model()->rowCount(), count);
    // Parses each displayed cell as an int, so the sort can be checked numerically.
    const auto numbers = [this](ResultColumn column) {
        std::vector<int> values;
        for (const QString& text : columnTexts(*window.table, column))
            values.push_back(text.toInt());
        return values;
    };
    sortBy(window, ResultColumn::Speed, Qt::AscendingOrder);
    std::vector<int> speeds = numbers(ResultColumn::Speed);
    EXPECT_TRUE(std::is_sorted(speeds.begin(), speeds.end()));
    std::vector<int> expected;
    for (const ResultRow& row : rows())
        expected.push_back(row.speed);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(speeds, expected);

    // A descending kind sort puts "Lekcja 10" first and Ć last, the Polish order reversed.
    sortBy(window, ResultColumn::Kind, Qt::DescendingOrder);
    QStringList kinds = columnTexts(*window.table, ResultColumn::Kind);
    EXPECT_EQ(kinds.front(), QStringLiteral("Lekcja 10: ąę"));
    EXPECT_EQ(kinds.back(), QStringLiteral("Ćwiczenie z pliku.txt"));
    kinds.removeDuplicates();
    EXPECT_EQ(kinds.size(), 3);

    chooseKind(window, QStringLiteral("Lekcja 2: fj"));
    // The filter keeps 6000 / 3 = 2000 rows, all of the chosen kind.
    EXPECT_EQ(window.table->model()->rowCount(), count / 3);
    EXPECT_EQ(columnTexts(*window.table, ResultColumn::Kind),
              QStringList(count / 3, QStringLiteral("Lekcja 2: fj")));
}

TEST_F(LongHistory, ExportWritesEveryResultInTheTablesOrder) {
    // Expectations use the rows as read back from the file rather than as built.
    const std::vector<ResultRow> stored = storedRows(dir.path("progress.sqlite"));
    window.exportTo(dir.path("wszystkie.csv"));
    EXPECT_EQ(fileBytes(dir.path("wszystkie.csv")), resultsCsv(newestFirst(stored)));

    chooseKind(window, QStringLiteral("Ćwiczenie z pliku.txt"));
    // An ascending date sort with a filter should export the filtered newest-first list reversed;
    // the distinct times make that a single order.
    sortBy(window, ResultColumn::Date, Qt::AscendingOrder);
    window.exportTo(dir.path("plik.csv"));
    std::vector<ResultRow> ofKind = newestFirst(stored, QStringLiteral("Ćwiczenie z pliku.txt"));
    std::reverse(ofKind.begin(), ofKind.end());
    EXPECT_EQ(fileBytes(dir.path("plik.csv")), resultsCsv(ofKind));
}

// Each span's point is the mean of its results; the trend still runs over every one of them.
TEST_F(LongHistory, ChartDrawsMeansOfSpansOfTimeWithTheTrendOfEveryResult) {
    // Spans of time replace single results: more than half of historyChartSpans points and no more
    // than that, the same count for effective speed, and no markers.
    const int points = window.speedSeries->count();
    EXPECT_GT(points, historyChartSpans / 2);
    EXPECT_LE(points, historyChartSpans);
    EXPECT_EQ(window.effectiveSeries->count(), points);
    EXPECT_FALSE(window.speedSeries->pointsVisible());

    // The trend is fitted to every result's effective speed, not to the span means, so its ends
    // lie at the first and last result times.
    std::vector<std::pair<double, double>> every;
    double speedSum = 0;
    for (const ResultRow& row : rows()) {
        every.emplace_back(double(row.finishedAt.toMSecsSinceEpoch()), row.effective);
        speedSum += row.speed;
    }
    const auto trend = leastSquaresTrend(every);
    ASSERT_TRUE(trend);
    ASSERT_EQ(window.trendSeries->count(), 2);
    EXPECT_DOUBLE_EQ(window.trendSeries->at(0).x(), every.front().first);
    EXPECT_DOUBLE_EQ(window.trendSeries->at(1).x(), every.back().first);
    EXPECT_NEAR(window.trendSeries->at(0).y(), trend->at(every.front().first), 1e-6);
    EXPECT_NEAR(window.trendSeries->at(1).y(), trend->at(every.back().first), 1e-6);

    // Spans of equal time hold nearly equal numbers of these evenly spread results, so the
    // points' mean is near the mean of all; and each point lies between its neighbours in time.
    double pointSum = 0;
    for (int i = 0; i < points; ++i) {
        pointSum += window.speedSeries->at(i).y();
        if (i > 0) {
            EXPECT_LT(window.speedSeries->at(i - 1).x(), window.speedSeries->at(i).x());
        }
    }
    // The mean of the span means stays within 3 of the mean speed over all 6000 results.
    EXPECT_NEAR(pointSum / points, speedSum / count, 3);

    chooseKind(window, QStringLiteral("Lekcja 2: fj"));
    // The 2000 filtered results are drawn one per point, so individual drawing still applies at
    // that size.
    EXPECT_EQ(window.speedSeries->count(), count / 3); // few enough to draw each
}
