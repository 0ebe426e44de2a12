// The teacher's class window over a source of plain functions: rows, sorting, the filter, the
// marks against the targets, saving targets, hostile names, errors of the source, CSV export.
#include "windows/ClassWindow.h"

#include "BoxLog.h"
#include "LocaleScope.h"
#include "ShippedLayout.h"
#include "TempFiles.h"

#include "platform/AppError.h"
#include "platform/OpenDialog.h"
#include "windows/ClassLearnerDialog.h"
#include "windows/ClassTable.h"
#include "windows/HeatMapWindow.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {
// Builds one row with 90 s of practice per lesson, so 3 lessons give 270000 ms (shown as 4 min)
// and 1000 give 25 h. Only a learner with lessons gets a last activity, so zero lessons leave it
// unset and the table shows a dash.
LearnerOverview classLearner(const QString& uid, const QString& name, std::int64_t lessons,
                             double speed, double accuracy) {
    LearnerOverview l;
    l.learnerUid = uid;
    l.name = name;
    l.lessons = lessons;
    l.practisedMs = lessons * 90'000;
    l.speed.value = speed;
    l.accuracy.value = accuracy;
    if (lessons > 0)
        l.lastActivity = QDateTime(QDate(2026, 12, 9), QTime(17, 5));
    return l;
}

// A class whose speeds sort differently as texts and as numbers.
std::vector<LearnerOverview> classOf4b() {
    LearnerOverview ala = classLearner("u-ala", "Ala", 25, 182, 96.04);
    // Recent minus before is the trend the table shows: 190 − 178 gives ↑ +12 for speed, and 95 −
    // 96.5 gives ↓ −1,5 for accuracy.
    ala.speed.recent = 190;
    ala.speed.before = 178;
    ala.accuracy.recent = 95;
    ala.accuracy.before = 96.5;
    // 3 h 5 min 59 s is expected as 3 h 05 min, so leftover seconds are dropped rather than
    // rounded up.
    ala.practisedMs = 3 * 3'600'000 + 5 * 60'000 + 59'000;
    ala.courseStage = QStringLiteral("etap 4: AltGr");
    ala.weakestKeys = {{0xB3, 40, 9}, {0xEA, 30, 5}, {' ', 200, 20}}; // ł ę spacja
    LearnerOverview bartek = classLearner("u-bartek", "bartek", 3, 95, 90);
    // 95 − 95.4 is −0.4, which rounds to nothing, so the speed cell reads 95 → 0 with no arrow.
    bartek.speed.recent = 95;
    bartek.speed.before = 95.4;
    bartek.lastActivity = QDateTime(QDate(2026, 12, 8), QTime(8, 30));
    // With no lessons in the period, this row has no last activity, so it sorts first on that
    // column, and its figures other than lessons and time are dashes.
    LearnerOverview celina = classLearner("u-celina", "Celina", 0, 0, 0);
    // Its 1000 lessons and 1000 speed lead every numeric sort, and its initial letter tests Polish
    // name order.
    LearnerOverview lukasz = classLearner("u-lukasz", "Łukasz", 1000, 1000, 99.5);
    lukasz.lastActivity = QDateTime(QDate(2026, 12, 1), QTime(10, 0));
    return {ala, bartek, celina, lukasz};
}

// Each function records what it was asked and raises when told to.
struct FakeClass {
    std::vector<LearnerOverview> rows = classOf4b();
    // Unset means the class has no targets yet; a successful save replaces it, so later reads
    // return the saved values.
    std::optional<ClassTargets> targets;
    std::vector<ClassPeriod> overviews;
    std::vector<ClassTargets> saved;
    std::vector<std::pair<QString, ClassPeriod>> keysAsked;
    std::vector<QString> resultsAsked;
    // When set, each function except the save one raises AppError with this text, after recording
    // its call where it records any.
    std::optional<QString> failure;

    void failIfTold() const {
        if (failure)
            throw AppError(*failure);
    }
    // Returns five functions in brace order: rows for a period, the targets, saving targets, a
    // learner's results by uid, and key summaries for a uid and a period. Each captures this, so
    // the fixture must outlive the window that holds them, which it does because windows are
    // locals of each test.
    ClassSource source() {
        return {[this](ClassPeriod period) {
                    overviews.push_back(period);
                    failIfTold();
                    return rows;
                },
                [this] {
                    failIfTold();
                    return targets;
                },
                [this](const ClassTargets& t) {
                    // Refuses with the server's wording and records nothing, so a refused save
                    // leaves saved and targets as they were; the box text in the save test shows
                    // that 700 gets past the spin box and reaches this check.
                    if (t.cpm > 600)
                        throw AppError(QStringLiteral("Cel szybkości musi wynosić od 30 do 600."));
                    saved.push_back(t);
                    targets = t;
                },
                [this](const QString& uid) {
                    resultsAsked.push_back(uid);
                    failIfTold();
                    // Finish times rise with i, so Lekcja 3 is the newest and the learner dialog
                    // is expected to list it first.
                    std::vector<ResultRow> results(3);
                    for (int i = 0; i < 3; ++i) {
                        results[std::size_t(i)].finishedAt =
                            QDateTime(QDate(2026, 12, 7 + i), QTime(9, 0));
                        results[std::size_t(i)].kind = QStringLiteral("Lekcja %1").arg(i + 1);
                        results[std::size_t(i)].speed = 100 + i;
                    }
                    return results;
                },
                [this](const QString& uid, ClassPeriod period) {
                    keysAsked.emplace_back(uid, period);
                    failIfTold();
                    // Only one entry carries figures; every other key stays value-initialised.
                    KeySummaries keys{};
                    keys[0xB3] = KeySummary{2, 3, 5, 2000};
                    return keys;
                }};
    }
};

// Reads the display text through the view's own model, so rows come in the order and subset the
// view shows after sorting and filtering.
QString classCellText(const ClassWindow& window, int row, ClassColumn column) {
    return window.table->model()->index(row, int(column)).data().toString();
}

QStringList classColumnTexts(const ClassWindow& window, ClassColumn column) {
    QStringList texts;
    for (int r = 0; r < window.table->model()->rowCount(); ++r)
        texts << classCellText(window, r, column);
    return texts;
}

// Gives −1 when the name is not among the shown rows, as QStringList::indexOf does.
int classRowOf(const ClassWindow& window, const QString& name) {
    return int(classColumnTexts(window, ClassColumn::Name).indexOf(name));
}

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string.
std::string exportedBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Every test gets a Polish locale, which the decimal commas and the name order below rely on, and
// a fresh FakeClass. TearDown drops the save-dialog answer and the recorded boxes so nothing
// carries into the next test.
class ClassWindowTest : public ::testing::Test {
protected:
    void TearDown() override {
        setSaveDialogAnswer({});
        clearShownBoxes();
    }
    // The window reads the class while it is built, so a failing source makes this raise. It is
    // shown so that isVisible checks hold.
    std::unique_ptr<ClassWindow> open() {
        auto window =
            std::make_unique<ClassWindow>(loadShippedLayout(), QStringLiteral("4b"), fake.source());
        window->show();
        return window;
    }

    // Declared before fake, so it is constructed first and destroyed last.
    LocaleScope locale{QLocale(QLocale::Polish, QLocale::Poland)};
    FakeClass fake;
};
} // namespace

TEST_F(ClassWindowTest, ShowsEachLearnersFiguresOverTheWeek) {
    fake.targets = ClassTargets{150, 95};
    const auto window = open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Klasa"));
    EXPECT_EQ(window->objectName(), QStringLiteral("ClassWindow"));
    // Opening reads the rows once, for this week, before any choice is touched.
    EXPECT_EQ(fake.overviews, std::vector<ClassPeriod>{ClassPeriod::ThisWeek});
    QStringList periods;
    for (int i = 0; i < window->periodChoice->count(); ++i)
        periods << window->periodChoice->itemText(i);
    EXPECT_EQ(periods, (QStringList{"Ten tydzień", "Ten miesiąc", "Wszystko"}));
    QStringList titles;
    for (int c = 0; c < classColumnCount; ++c)
        titles << window->table->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles,
              (QStringList{"Uczeń", "Ostatnia aktywność", "Lekcje", "Czas ćwiczeń", "Prędkość",
                           "Dokładność", "Etap kursu", "Najsłabsze klawisze", "Cel"}));
    EXPECT_EQ(window->targetCpm->value(), 150);
    EXPECT_DOUBLE_EQ(window->targetAccuracy->value(), 95);

    // By name, in Polish order: Ł after L, lower and upper case together.
    EXPECT_EQ(classColumnTexts(*window, ClassColumn::Name),
              (QStringList{"Ala", "bartek", "Celina", "Łukasz"}));
    // Ala's mark: 182 is at least 150 × 1.1 = 165 and 96.0 meets 95, so she is above the target.
    QStringList ala;
    for (int c = 0; c < classColumnCount; ++c)
        ala << classCellText(*window, 0, ClassColumn(c));
    EXPECT_EQ(ala, (QStringList{"Ala", "2026-12-09 17:05", "25", "3 h 05 min", "182 ↑ +12",
                                "96,0 ↓ −1,5", "etap 4: AltGr", "ł ę spacja", "powyżej celu"}));
    // A change that rounds away reads as none; no lesson in the period shows no figures.
    EXPECT_EQ(classCellText(*window, 1, ClassColumn::Speed), "95 → 0");
    EXPECT_EQ(classCellText(*window, 1, ClassColumn::Accuracy), "90,0");
    EXPECT_EQ(classCellText(*window, 1, ClassColumn::PractisedTime), "4 min");
    QStringList celina;
    for (int c = 0; c < classColumnCount; ++c)
        celina << classCellText(*window, 2, ClassColumn(c));
    // Lessons and time still read 0 and the weakest keys are empty; every other figure and the
    // mark are dashes.
    EXPECT_EQ(celina, (QStringList{"Celina", "—", "0", "0 min", "—", "—", "—", "", "—"}));
    // 1000 lessons × 90 s is 90000000 ms, exactly 25 h.
    EXPECT_EQ(classCellText(*window, 3, ClassColumn::PractisedTime), "25 h 00 min");
}

TEST_F(ClassWindowTest, NumberColumnsSortAsNumbers) {
    const auto window = open();
    struct Case {
        ClassColumn column;
        Qt::SortOrder order;
        QStringList names;
    };
    const Case cases[] = {
        // 95 < 182 < 1000, where texts would put "1000" before "182" and "95" last.
        {ClassColumn::Speed, Qt::AscendingOrder, {"Celina", "bartek", "Ala", "Łukasz"}},
        {ClassColumn::Lessons, Qt::DescendingOrder, {"Łukasz", "Ala", "bartek", "Celina"}},
        {ClassColumn::PractisedTime, Qt::AscendingOrder, {"Celina", "bartek", "Ala", "Łukasz"}},
        {ClassColumn::Accuracy, Qt::DescendingOrder, {"Łukasz", "Ala", "bartek", "Celina"}},
        {ClassColumn::LastActivity, Qt::AscendingOrder, {"Celina", "Łukasz", "bartek", "Ala"}},
        {ClassColumn::Name, Qt::DescendingOrder, {"Łukasz", "Celina", "bartek", "Ala"}},
    };
    // Each case re-sorts the same window. LastActivity ascending puts Celina, who has none, before
    // every dated row, and Name descending puts Łukasz first in Polish order.
    for (const Case& c : cases) {
        window->table->sortByColumn(int(c.column), c.order);
        EXPECT_EQ(classColumnTexts(*window, ClassColumn::Name), c.names)
            << classColumnTitle(c.column).toStdString();
    }
}

TEST_F(ClassWindowTest, FilterFindsNamesWhateverTheirCase) {
    const auto window = open();
    struct Case {
        const char* typed;
        QStringList names;
    };
    // Matching is a case-insensitive substring: a occurs in all four names, and li only in Celina.
    const Case cases[] = {
        {"", {"Ala", "bartek", "Celina", "Łukasz"}},
        {"a", {"Ala", "bartek", "Celina", "Łukasz"}},
        {"AL", {"Ala"}},
        {"BART", {"bartek"}},
        {"łUK", {"Łukasz"}},
        {"li", {"Celina"}},
        {"x", {}},
        // Typed literally: no pattern.
        {".*", {}},
    };
    for (const Case& c : cases) {
        window->nameFilter->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(classColumnTexts(*window, ClassColumn::Name), c.names) << c.typed;
    }
    // The filter stays while the period changes.
    window->nameFilter->setText("ce");
    // Index 2 re-reads every row, and the typed filter must still apply to them.
    window->periodChoice->setCurrentIndex(2);
    EXPECT_EQ(classColumnTexts(*window, ClassColumn::Name), QStringList{"Celina"});
}

TEST_F(ClassWindowTest, MarksEachLearnerAgainstTheTargets) {
    struct Case {
        const char* name;
        std::int64_t lessons;
        double speed;
        double accuracy;
        const char* mark;
        QColor colour; // invalid: none
    };
    // Name and Mark cells take these backgrounds. A row with no colour keeps a default brush,
    // whose colour is what the check expects.
    const QColor red = targetMarkColour(TargetMark::Below);
    const QColor green = targetMarkColour(TargetMark::Above);
    // Targets 200 znaków/min and 95.3%.
    const Case cases[] = {
        {"exactly", 5, 200, 95.3, "w celu", {}},
        {"rounds up to them", 5, 199.5, 95.25, "w celu", {}},
        {"slower", 5, 199.4, 99, "poniżej celu", red},
        {"less accurate", 5, 300, 95.24, "poniżej celu", red},
        {"fast but careless", 5, 400, 80, "poniżej celu", red},
        {"ten per cent faster", 5, 220, 95.3, "powyżej celu", green},
        {"nine per cent faster", 5, 219, 100, "w celu", {}},
        {"no lesson this week", 0, 0, 0, "—", {}},
    };
    // Each case becomes one learner whose uid and name are the case name, so rows are found by
    // name whatever the order.
    fake.rows.clear();
    for (const Case& c : cases)
        fake.rows.push_back(classLearner(c.name, c.name, c.lessons, c.speed, c.accuracy));
    fake.targets = ClassTargets{200, 95.3f}; // a float on the server
    const auto window = open();
    // 199.5 and 95.25 round to 200 and 95.3 and meet the targets, while 199.4 and 95.24 round to
    // 199 and 95.2 and fall short. 220 is 200 × 1.1 and counts as above; 219 does not. 95.3f is
    // not exactly 95.3, yet 95.3 still meets it, so marks are not decided on raw values. 400 with
    // 80 % is still below, so speed does not make up for accuracy.
    for (const Case& c : cases) {
        const int row = classRowOf(*window, c.name);
        ASSERT_GE(row, 0) << c.name;
        EXPECT_EQ(classCellText(*window, row, ClassColumn::Mark), QString::fromUtf8(c.mark))
            << c.name;
        for (int column : {int(ClassColumn::Name), int(ClassColumn::Mark)})
            EXPECT_EQ(window->table->model()
                          ->index(row, column)
                          .data(Qt::BackgroundRole)
                          .value<QBrush>()
                          .color(),
                      c.colour.isValid() ? c.colour : QBrush().color())
                << c.name;
    }
}

TEST_F(ClassWindowTest, WithoutTargetsNoLearnerIsMarked) {
    const auto window = open();
    // With no targets, every row shows a dash, including rows with lessons.
    EXPECT_EQ(classColumnTexts(*window, ClassColumn::Mark), (QStringList{"—", "—", "—", "—"}));
    // What the server starts a class with.
    EXPECT_EQ(window->targetCpm->value(), 175);
    EXPECT_DOUBLE_EQ(window->targetAccuracy->value(), 95);
}

TEST_F(ClassWindowTest, SavedTargetsMarkTheRowsAgainAndRefusedOnesLeaveTheOldShown) {
    const auto window = open();
    window->targetCpm->setValue(180);
    window->targetAccuracy->setValue(96);
    window->saveTargetsButton->click();
    ASSERT_EQ(fake.saved, (std::vector<ClassTargets>{{180, 96}}));
    // With targets 180 and 96, Ala's 182 is under 180 × 1.1 = 198 and her 96.0 meets 96, so she is
    // within. bartek's 95 is below, and Łukasz's 1000 and 99,5 are above.
    EXPECT_TRUE(shownBoxes().empty());
    // Ala: 182 and 96.0.
    EXPECT_EQ(classColumnTexts(*window, ClassColumn::Mark),
              (QStringList{"w celu", "poniżej celu", "—", "powyżej celu"}));

    // 700 gets past the spin box, but the source refuses it. The box carries the exception flag,
    // and the window puts the last saved values back and keeps the old marks.
    window->targetCpm->setValue(700);
    window->targetAccuracy->setValue(50);
    window->saveTargetsButton->click();
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_TRUE(shownBoxes()[0].exception);
    EXPECT_EQ(shownBoxes()[0].text, "Cel szybkości musi wynosić od 30 do 600.");
    EXPECT_EQ(fake.saved.size(), 1u);
    EXPECT_EQ(window->targetCpm->value(), 180);
    EXPECT_DOUBLE_EQ(window->targetAccuracy->value(), 96);
    EXPECT_EQ(classCellText(*window, 0, ClassColumn::Mark), "w celu");

    // The spin boxes hold the allowed range.
    window->targetCpm->setValue(5);
    window->targetAccuracy->setValue(20);
    EXPECT_EQ(window->targetCpm->value(), 30);
    EXPECT_DOUBLE_EQ(window->targetAccuracy->value(), 50);
}

TEST_F(ClassWindowTest, NamesShowLiterallyOnOneLine) {
    // Each kind of line break, with CR LF counted once, becomes a single ↵; a tab becomes the
    // replacement character; markup and entities stay as typed.
    const struct {
        const char* written;
        const char* shown;
    } cases[] = {
        {"<b>Ala</b>", "<b>Ala</b>"},
        {"<img src=x onerror=alert(1)>", "<img src=x onerror=alert(1)>"},
        {"Ala\nKowalska", "Ala↵Kowalska"},
        {"Ala\r\nKot", "Ala↵Kot"},
        {"Ala\u2028Nowak", "Ala↵Nowak"},
        {"Zo\tfia", "Zo\uFFFDfia"},
        {"&amp; Ola", "&amp; Ola"},
    };
    // Each uid is the raw name, so the uid that a results request receives shows which learner was
    // opened, whatever the shown text.
    fake.rows.clear();
    for (const auto& c : cases)
        fake.rows.push_back(classLearner(c.written, QString::fromUtf8(c.written), 1, 100, 90));
    const auto window = open();
    for (const auto& c : cases) {
        EXPECT_GE(classRowOf(*window, QString::fromUtf8(c.shown)), 0) << c.written;
        // The learner's own window names the learner the same way.
        ClassLearnerDialog* dialog =
            window->openLearner(classRowOf(*window, QString::fromUtf8(c.shown)));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(),
                  QStringLiteral("Historia ucznia: ") + QString::fromUtf8(c.shown));
        // The dialog asks with the uid, which is the unaltered name, not the shown one.
        EXPECT_EQ(fake.resultsAsked.back(), QString::fromUtf8(c.written));
        dialog->close();
    }
}

TEST_F(ClassWindowTest, ALearnersHistoryAndKeysAndTheClassMap) {
    const auto window = open();
    // The learner's map is later expected to be asked for the period chosen here, ThisMonth.
    window->periodChoice->setCurrentIndex(1);
    const int row = classRowOf(*window, "bartek");
    const QModelIndex cell = window->table->model()->index(row, int(ClassColumn::Speed));
    // A double click on the row opens the learner.
    window->table->doubleClicked(cell);
    auto* dialog = window->findChild<ClassLearnerDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(fake.resultsAsked, std::vector<QString>{"u-bartek"});
    // Newest first, with the history's columns.
    ASSERT_EQ(dialog->table->rowCount(), 3);
    EXPECT_EQ(dialog->table->item(0, 1)->text(), "Lekcja 3");
    EXPECT_EQ(dialog->table->item(2, 1)->text(), "Lekcja 1");
    // Opening the learner reads only results; keys are read when its map opens.
    EXPECT_TRUE(fake.keysAsked.empty());

    HeatMapWindow* learnerMap = dialog->openHeatMap();
    ASSERT_EQ(fake.keysAsked.size(), 1u);
    EXPECT_EQ(fake.keysAsked[0],
              std::make_pair(QStringLiteral("u-bartek"), ClassPeriod::ThisMonth));
    EXPECT_EQ(learnerMap->windowTitle(), "Mapa błędów: bartek");
    // The keys are the period's: no choice of the newest exercises.
    EXPECT_FALSE(learnerMap->findChild<QSpinBox*>()->isVisible());

    window->periodChoice->setCurrentIndex(2);
    window->classMapButton->click();
    ASSERT_EQ(fake.keysAsked.size(), 2u);
    // The class map asks with an empty uid and the period chosen just before.
    EXPECT_EQ(fake.keysAsked[1], std::make_pair(QString(), ClassPeriod::Everything));
    EXPECT_TRUE(shownBoxes().empty());
}

TEST_F(ClassWindowTest, AnErrorOfTheSourceIsShownAndTheWindowStaysUsable) {
    const auto window = open();
    const QStringList before = classColumnTexts(*window, ClassColumn::Name);
    fake.failure = QStringLiteral("Serwer klasy nie odpowiada");
    // Dropping Łukasz makes a later successful read show up as a changed row list.
    fake.rows.pop_back();

    // Three reads are each expected to fail and show one box each: changing the period, opening a
    // learner and opening the class map.
    window->periodChoice->setCurrentIndex(1);
    window->table->doubleClicked(window->table->model()->index(0, 0));
    window->classMapButton->click();
    // The stored text has no full stop; the shown text gains one.
    ASSERT_EQ(shownBoxes().size(), 3u);
    for (const ShownBox& box : shownBoxes()) {
        EXPECT_TRUE(box.exception);
        EXPECT_EQ(box.text, "Serwer klasy nie odpowiada.");
    }
    // The rows are still the week's, and the choice says so.
    EXPECT_EQ(window->period(), ClassPeriod::ThisWeek);
    // A failed read puts the choice back on the period whose rows are still shown.
    EXPECT_EQ(window->periodChoice->currentIndex(), 0);
    EXPECT_EQ(classColumnTexts(*window, ClassColumn::Name), before);
    EXPECT_EQ(window->findChild<ClassLearnerDialog*>(), nullptr);

    fake.failure.reset();
    window->periodChoice->setCurrentIndex(1);
    EXPECT_EQ(window->period(), ClassPeriod::ThisMonth);
    EXPECT_EQ(classColumnTexts(*window, ClassColumn::Name),
              (QStringList{"Ala", "bartek", "Celina"}));
    // The successful read adds no box to the three earlier ones.
    EXPECT_EQ(shownBoxes().size(), 3u);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ClassWindowTest, OpeningRaisesWhenTheClassCannotBeRead) {
    fake.failure = QStringLiteral("Nie można się połączyć");
    // The constructor's read fails, so no window is made and the AppError escapes from open().
    EXPECT_THROW(open(), AppError);
}

TEST_F(ClassWindowTest, ExportWritesTheTableAsShownWithFormulasDisarmed) {
    // A name starting with = must come out of the export as text.
    fake.rows[0].name = QStringLiteral("=HYPERLINK(\"http://x.example\",\"Ala\")");
    fake.targets = ClassTargets{150, 95};
    const auto window = open();
    // Filter k keeps bartek, Łukasz and the renamed first row, whose HYPERLINK holds a K. Sorted
    // by speed descending, they come as 1000, 182 and 95.
    window->nameFilter->setText("k");
    window->table->sortByColumn(int(ClassColumn::Speed), Qt::DescendingOrder);
    TempFiles dir;
    std::vector<SaveDialogOptions> asked;
    // Answers the save dialog with a path in the temporary folder and records the options it was
    // given.
    setSaveDialogAnswer([&](const SaveDialogOptions& options) {
        asked.push_back(options);
        return dir.path("klasa.csv");
    });
    window->exportButton->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].fileName, "klasa.csv");
    EXPECT_EQ(asked[0].filters, QStringList{"CSV (*.csv)"});
    EXPECT_TRUE(shownBoxes().empty());
    // Rows are written as shown and in the shown order, with CR LF line ends. Fields holding a
    // comma, such as 99,5, or a quote are wrapped in quotes with the inner quotes doubled, and the
    // leading = gets an apostrophe.
    EXPECT_EQ(exportedBytes(dir.path("klasa.csv")),
              "\xEF\xBB\xBF"
              "Uczeń,Ostatnia aktywność,Lekcje,Czas ćwiczeń,Prędkość,Dokładność,Etap kursu,"
              "Najsłabsze klawisze,Cel\r\n"
              "Łukasz,2026-12-01 10:00,1000,25 h 00 min,1000,\"99,5\",—,,powyżej celu\r\n"
              "\"'=HYPERLINK(\"\"http://x.example\"\",\"\"Ala\"\")\",2026-12-09 17:05,25,"
              "3 h 05 min,182 ↑ +12,\"96,0 ↓ −1,5\",etap 4: AltGr,ł ę spacja,powyżej celu\r\n"
              "bartek,2026-12-08 08:30,3,4 min,95 → 0,\"90,0\",—,,poniżej celu\r\n");

    // A file that cannot be written: its message, and the window goes on.
    const std::filesystem::path missing = dir.path("brak") / "klasa.csv";
    // The folder brak is never created, so the file cannot be opened.
    setSaveDialogAnswer([&](const SaveDialogOptions&) { return missing; });
    window->exportButton->click();
    // Exactly one box names the full path and ends with a full stop; the earlier export showed
    // none.
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_EQ(shownBoxes()[0].text.toStdString(),
              "Nie można zapisać pliku: " + missing.string() + ".");
    EXPECT_TRUE(window->isVisible());
}
