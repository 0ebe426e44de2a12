// The progress menu on the main window: the option off writes nothing, on records each finished
// exercise under its menu name, and deleting asks first.
#include "MainWindowFixture.h"

#include "exercise/Keystroke.h"
#include "exercise/TextView.h"
#include "platform/Clock.h"
#include "platform/Cp1250.h"
#include "platform/StatusBar.h"
#include "progress/ProgressFile.h"
#include "progress/ProgressStore.h"

#include <QAction>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {
class ProgressMenu : public MainWindowFixture {
protected:
    QTemporaryDir data;
    std::filesystem::path history;

    void SetUp() override {
        MainWindowFixture::SetUp();
        for (const char* name : {"polDict", "angDict"})
            std::filesystem::copy_file(testData(std::string("generation/") + name),
                                       root / "Files" / name);
        setTestClock(100000);
        history = std::filesystem::path(data.path().toStdString()) / "kalvo" / "progress.sqlite";
        shownForm();
        form->progressFile = history;
    }
    void TearDown() override {
        setConfirmAnswer({});
        clearTestClock();
        MainWindowFixture::TearDown();
    }

    QAction* item(const char* name) const {
        QAction* a = form->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_TRUE(a) << name;
        return a;
    }

    // Types the running exercise through the window's key handler, a wrong key first on every
    // line.
    void typeItAll() {
        const ModelLines& lines = *state.running.restartLines;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string_view line = lines[i];
            char key = '#';
            form->onKeyPress(key);
            for (char c : line.substr(1)) {
                advanceTestClock(200);
                key = c;
                form->onKeyPress(key);
            }
        }
    }
};
} // namespace

TEST_F(ProgressMenu, OffByDefaultAndFinishedExercisesWriteNothing) {
    EXPECT_TRUE(item("recordProgressAction")->isCheckable());
    EXPECT_FALSE(item("recordProgressAction")->isChecked());
    item("lesson1Action")->trigger();
    typeItAll();
    EXPECT_FALSE(std::filesystem::exists(history.parent_path()));
    ASSERT_FALSE(shownBoxes().empty());
    EXPECT_EQ(shownBoxes().back().caption, QStringLiteral("Wyniki"));
}

// The results come first; what recording failed at follows as an error.
TEST_F(ProgressMenu, AFailedRecordingIsShownAfterTheResults) {
    item("lesson1Action")->trigger();
    state.hooks.recordOutcome = [](const ExerciseOutcome&) {
        return std::optional<QString>(QStringLiteral("Dysk pełny"));
    };
    clearShownBoxes();
    typeItAll();
    ASSERT_EQ(shownBoxes().size(), 2u);
    EXPECT_EQ(shownBoxes()[0].caption, QStringLiteral("Wyniki"));
    EXPECT_EQ(shownBoxes()[0].flags, 64);
    EXPECT_FALSE(shownBoxes()[0].exception);
    EXPECT_TRUE(shownBoxes()[1].exception);
    EXPECT_EQ(shownBoxes()[1].text,
              QStringLiteral("Dysk pełny.")); // the error display adds the stop
}

TEST_F(ProgressMenu, RecordingOnKeepsEachExerciseUnderItsName) {
    item("recordProgressAction")->trigger();
    EXPECT_TRUE(item("recordProgressAction")->isChecked());
    ASSERT_TRUE(std::filesystem::exists(history));

    item("lesson9Action")->trigger();
    typeItAll();
    item("restartAction")->trigger(); // the same exercise again keeps its name
    typeItAll();
    item("digitsAction")->trigger();
    typeItAll();

    // Written off the window's thread.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ProgressStore(history).exerciseCount() == 3; }, 10000));
    const auto rows = ProgressStore(history).results();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].kind, QStringLiteral("Lekcja 9: ąęśżźćńłó"));
    EXPECT_EQ(rows[0].dictionary, QStringLiteral("polski"));
    EXPECT_EQ(rows[1].kind, rows[0].kind);
    EXPECT_EQ(rows[2].kind, QStringLiteral("Cyfry"));
    EXPECT_EQ(rows[2].dictionary, QString());
    EXPECT_EQ(rows[0].errors, 6); // one per line
    // Every wrong first key was '#' in place of the line's first character.
    const KeySummaries keys = ProgressStore(history).keySummaries(1);
    std::uint32_t misses = 0;
    for (const KeySummary& k : keys)
        misses += k.misses;
    EXPECT_EQ(misses, std::uint32_t(rows[2].errors));
    for (const auto& box : shownBoxes())
        EXPECT_FALSE(box.exception) << box.text.toStdString();

    // Off stops recording and keeps what there is.
    item("recordProgressAction")->trigger();
    EXPECT_FALSE(item("recordProgressAction")->isChecked());
    item("digitsAction")->trigger();
    typeItAll();
    EXPECT_EQ(ProgressStore(history).results().size(), 3u);
}

// A result is the learner's who was at the keyboard when the window last followed the file, not
// of whoever is current when the writer gets to it.
TEST_F(ProgressMenu, EachExerciseIsRecordedForTheLearnerAtTheKeyboard) {
    std::filesystem::create_directories(history.parent_path());
    Learner ala, bob;
    {
        ProgressStore store(history);
        ala = store.addLearner(QStringLiteral("Ala"));
        bob = store.addLearner(QStringLiteral("Bob"));
    }
    item("recordProgressAction")->trigger();
    ASSERT_TRUE(item("recordProgressAction")->isChecked());
    item("digitsAction")->trigger();
    typeItAll();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ProgressStore(history).exerciseCount() == 1; }, 10000));

    ProgressStore(history).setCurrentLearner(ala.id);
    item("recordProgressAction")->trigger();
    item("recordProgressAction")->trigger();
    item("lesson9Action")->trigger();
    typeItAll();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ProgressStore(history).unsentRecords(10).size() == 2; }, 10000));
    const std::vector<ResultRecord> records = ProgressStore(history).unsentRecords(10);
    EXPECT_EQ(records[0].kind, QStringLiteral("Cyfry"));
    EXPECT_EQ(records[0].learnerUid, bob.uid);
    EXPECT_EQ(records[1].kind, QStringLiteral("Lekcja 9: ąęśżźćńłó"));
    EXPECT_EQ(records[1].learnerUid, ala.uid);
    EXPECT_EQ(ProgressStore(history).results().size(), 1u);
}

TEST_F(ProgressMenu, DeletingAsksFirstAndThenRemovesTheHistory) {
    item("recordProgressAction")->trigger();
    QString asked;
    bool answer = false;
    setConfirmAnswer([&](const QString& text) {
        asked = text;
        return answer;
    });
    item("deleteProgressAction")->trigger();
    EXPECT_FALSE(asked.isEmpty());
    EXPECT_TRUE(std::filesystem::exists(history));
    EXPECT_TRUE(item("recordProgressAction")->isChecked());

    answer = true;
    item("deleteProgressAction")->trigger();
    EXPECT_FALSE(std::filesystem::exists(history));
    EXPECT_FALSE(item("recordProgressAction")->isChecked());
}

TEST_F(ProgressMenu, WindowsAndDrillWithoutHistorySayHowToStartOne) {
    for (const char* name : {"historyAction", "heatMapAction", "weakKeysAction"}) {
        clearShownBoxes();
        item(name)->trigger();
        ASSERT_EQ(shownBoxes().size(), 1u) << name;
        EXPECT_TRUE(shownBoxes()[0].text.startsWith(QStringLiteral("Nie ma jeszcze zapisanej")))
            << name;
    }
    EXPECT_FALSE(std::filesystem::exists(history));
}

TEST_F(ProgressMenu, AHistoryOfANewerProgramKeepsRecordingOffAndSaysWhyOnce) {
    std::filesystem::create_directories(history.parent_path());
    { ProgressStore store(history); }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "newer");
        db.setDatabaseName(QString::fromStdString(history.string()));
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 99")));
        db.close();
    }
    QSqlDatabase::removeDatabase("newer");
    const auto size = std::filesystem::file_size(history);
    const auto written = std::filesystem::last_write_time(history);

    clearShownBoxes();
    item("recordProgressAction")->trigger();
    EXPECT_FALSE(item("recordProgressAction")->isChecked());
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_TRUE(shownBoxes()[0].exception);
    EXPECT_TRUE(shownBoxes()[0].text.contains(QStringLiteral("nowsza wersja programu")))
        << shownBoxes()[0].text.toStdString();
    EXPECT_EQ(std::filesystem::file_size(history), size);
    EXPECT_EQ(std::filesystem::last_write_time(history), written);
}

// The fault this guards against: an empty history file, as turning recording on with a full disk
// left it, read as "on" at the next start.
TEST_F(ProgressMenu, AnEmptyHistoryFileAtStartUpMeansOffAndIsReported) {
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", data.path().toLocal8Bit());
    const std::filesystem::path file = defaultProgressFile();
    std::filesystem::create_directories(file.parent_path());
    std::ofstream{file};
    form.reset();
    clearShownBoxes();
    createForm();
    qputenv("HOME", home);

    EXPECT_FALSE(item("recordProgressAction")->isChecked());
    EXPECT_EQ(form->progressFile, file);
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_TRUE(shownBoxes()[0].exception);
    EXPECT_TRUE(shownBoxes()[0].text.contains(QStringLiteral("jest pusty")))
        << shownBoxes()[0].text.toStdString();
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
}

// The drill's keys stay beside the status bar's panel while the drill is the exercise: through
// its pause, a repaint of the bar, resuming and Ctrl+R; another exercise takes them away.
TEST_F(ProgressMenu, WeakKeysDrillNamesItsKeysOnTheStatusBarAndInTheHistory) {
    KeyTally keys;
    for (int i = 0; i < 4; ++i) {
        keys.add('\xB3', 'l', 200); // ł and ą typed without AltGr
        keys.add('\xB9', 'a', 200);
        keys.add('o', 'o', 200);
    }
    ExerciseOutcome outcome;
    outcome.keys = &keys;
    ASSERT_FALSE(turnRecordingOn(history));
    ASSERT_FALSE(recordOutcome(history, outcome, QDateTime::currentDateTime()));

    item("weakKeysAction")->trigger();
    ASSERT_TRUE(shownBoxes().empty()) << shownBoxes()[0].text.toStdString();
    EXPECT_EQ(state.running.kind.name, QStringLiteral("Słabe klawisze: łą"));

    StatusBar& bar = *form->exerciseStatusBar;
    const int left = bar.panelWidth() + 8;
    // The bar right of the panel, and the same drawn anew with nothing but the note on it.
    const auto shown = [&] { return bar.canvas().image().copy(left, 1, bar.width() - left, 17); };
    const auto drawn = [&](const QString& note) {
        QImage image(bar.canvas().image().size(), QImage::Format_RGB32);
        image.fill(toQRgb(bar.background()));
        Canvas canvas(&image);
        canvas.font = bar.canvas().font;
        canvas.font.color = clBlack;
        canvas.brush.color = bar.background();
        canvas.TextOut(left, 3, toCp1250(note, '?'));
        return image.copy(left, 1, bar.width() - left, 17);
    };
    const QImage note = drawn(QStringLiteral("Słabe klawisze: ł ą"));
    ASSERT_NE(note, drawn({}));
    EXPECT_EQ(shown(), note);

    form->onBlinkTimer();
    bar.setPanelWidth(bar.panelWidth()); // a repaint of the whole bar
    bar.flushPaint();
    EXPECT_EQ(shown(), note);
    item("autoStopAction")->trigger(); // resumes: the longest blank runs past the panel
    EXPECT_FALSE(state.running.paused);
    EXPECT_EQ(shown(), note);
    item("restartAction")->trigger();
    EXPECT_EQ(shown(), note);

    item("lesson1Action")->trigger();
    EXPECT_EQ(shown(), drawn({}));
    bar.setPanelWidth(bar.panelWidth());
    bar.flushPaint();
    EXPECT_EQ(shown(), drawn({}));
}
