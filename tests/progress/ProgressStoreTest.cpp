// The history file: what is recorded reads back, older files are migrated, and a file that is
// damaged, unwritable or shared with a second copy never costs a result.
#include "progress/ProgressStore.h"
#include "TempFiles.h"
#include "progress/ProgressFile.h"
#include "progress/ProgressSchema.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace fs = std::filesystem;

namespace {
QDateTime at(const char* iso) {
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// An exercise with a correct 'a', two 'ą' typed as 'a', a slow 'k' and the figures given.
struct SampleOutcome {
    KeyTally keys;
    ExerciseOutcome outcome;
    explicit SampleOutcome(const QString& name = QStringLiteral("Lekcja 9: ąęśżźćńłó")) {
        keys.add('a', 'a', 120);
        keys.add('\xB9', 'a', 300);
        keys.add('\xB9', 'a', 500);
        keys.add('\xB9', 's', std::nullopt);
        keys.add('k', 'k', 900);
        outcome.kind = {name, QStringLiteral("polski")};
        outcome.figures = resultFigures(5, 3, 6000);
        outcome.elapsedMs = 6000;
        outcome.grade = QStringLiteral("niedostateczny");
        outcome.keys = &keys;
    }
};

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
} // namespace

TEST(ProgressStore, OneExerciseAndItsKeysReadBack) {
    TempFiles dir;
    const fs::path file = dir.path("progress.sqlite");
    SampleOutcome sample;
    {
        ProgressStore store(file);
        EXPECT_EQ(store.schemaVersion(), progressSchemaVersion);
        store.record(sample.outcome, at("2026-12-01T18:30:05"));
    }
    const ProgressStore store(file);
    const std::vector<ResultRow> rows = store.results();
    ASSERT_EQ(rows.size(), 1u);
    const ResultRow& r = rows[0];
    EXPECT_EQ(r.finishedAt, at("2026-12-01T18:30:05"));
    EXPECT_EQ(r.kind, QStringLiteral("Lekcja 9: ąęśżźćńłó"));
    EXPECT_EQ(r.dictionary, QStringLiteral("polski"));
    EXPECT_EQ(std::tie(r.typed, r.errors, r.elapsedMs), std::make_tuple(5, 3, 6000));
    EXPECT_EQ(std::tie(r.speed, r.wpm, r.effective), std::make_tuple(50, 10, 0));
    EXPECT_EQ(r.grade, QStringLiteral("niedostateczny"));

    const KeySummaries keys = store.keySummaries();
    const KeySummary& ogonek = keys[0xB9];
    EXPECT_EQ(std::tie(ogonek.hits, ogonek.misses, ogonek.timed, ogonek.timeMs),
              std::make_tuple(0u, 3u, 2u, std::uint64_t(800)));
    EXPECT_EQ(keys['a'].hits, 1u);
    EXPECT_EQ(keys['k'].meanMs(), 900.0);
    EXPECT_EQ(keys['z'].presses(), 0u);
    const auto wrong = store.wrongTyped('\xB9');
    ASSERT_EQ(wrong.size(), 2u);
    EXPECT_EQ(wrong[0], std::make_pair('a', 2u));
    EXPECT_EQ(wrong[1], std::make_pair('s', 1u));
}

TEST(ProgressStore, KeySummariesOfTheNewestExercisesOnly) {
    TempFiles dir;
    ProgressStore store(dir.path("p.sqlite"));
    SampleOutcome sample;
    // Recorded out of order: "newest" goes by the time finished.
    store.record(sample.outcome, at("2026-12-03T10:00:00"));
    store.record(sample.outcome, at("2026-12-01T10:00:00"));
    store.record(sample.outcome, at("2026-12-02T10:00:00"));
    EXPECT_EQ(store.keySummaries(0)['a'].hits, 3u);
    EXPECT_EQ(store.keySummaries(2)['a'].hits, 2u);
    EXPECT_EQ(store.wrongTyped('\xB9', 1).at(0).second, 2u);
    const auto rows = store.results();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_LT(rows[0].finishedAt, rows[1].finishedAt);
    EXPECT_LT(rows[1].finishedAt, rows[2].finishedAt);
}

TEST(ProgressStore, FileOfTheFirstSchemaIsMigratedWithItsResults) {
    TempFiles dir;
    const fs::path file = dir.path("old.sqlite");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "v1");
        db.setDatabaseName(QString::fromStdString(file.string()));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const char* const* step = migrationSteps(1); *step; ++step)
            ASSERT_TRUE(q.exec(QString::fromLatin1(*step)));
        ASSERT_TRUE(q.exec("PRAGMA user_version = 1"));
        ASSERT_TRUE(q.exec("INSERT INTO exercises (id, finished_at, kind, typed, errors,"
                           " elapsed_ms, speed, wpm, effective, grade) VALUES (1,"
                           " '2025-01-02T03:04:05.000Z', 'Cyfry', 60, 1, 30000, 120, 24, 116,"
                           " 'mierny')"));
        ASSERT_TRUE(q.exec("INSERT INTO key_stats VALUES (1, 49, 10, 1, 9, 2700)"));
        db.close();
    }
    QSqlDatabase::removeDatabase("v1");

    ProgressStore store(file);
    EXPECT_EQ(store.schemaVersion(), 2);
    const auto rows = store.results();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].kind, QStringLiteral("Cyfry"));
    EXPECT_EQ(rows[0].dictionary, QString());
    EXPECT_EQ(rows[0].finishedAt, QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC));
    EXPECT_EQ(store.keySummaries()['1'].hits, 10u);
    EXPECT_TRUE(store.wrongTyped('1').empty());
    // The tables the second version added take new results.
    SampleOutcome sample;
    store.record(sample.outcome, at("2026-12-01T10:00:00"));
    EXPECT_EQ(store.wrongTyped('\xB9').size(), 2u);
}

TEST(ProgressStore, FileOfANewerProgramIsLeftAlone) {
    TempFiles dir;
    const fs::path file = dir.path("newer.sqlite");
    { ProgressStore store(file); }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "newer");
        db.setDatabaseName(QString::fromStdString(file.string()));
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec("PRAGMA user_version = 99");
        db.close();
    }
    QSqlDatabase::removeDatabase("newer");
    try {
        ProgressStore store(file);
        FAIL() << "opened";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("nowsza wersja")))
            << e.message().toStdString();
    }
}

TEST(ProgressFile, DamagedFileIsMovedAsideAndTheResultKept) {
    TempFiles dir;
    const std::string garbage(4096, '\x5A');
    const fs::path file = dir.write("progress.sqlite", garbage);
    SampleOutcome sample;
    const QDateTime now = at("2026-12-12T21:05:09");
    EXPECT_THROW(ProgressStore{file}, CorruptProgress);

    const std::optional<QString> message = recordOutcome(file, sample.outcome, now);
    ASSERT_TRUE(message);
    const fs::path aside = dir.path("progress.sqlite.corrupt-20261212-210509");
    EXPECT_TRUE(message->contains(QString::fromStdString(aside.string())))
        << message->toStdString();
    EXPECT_EQ(readBytes(aside), garbage);
    EXPECT_EQ(ProgressStore(file).results().size(), 1u);
}

TEST(ProgressFile, UnwritablePlacesGiveAMessageNotAnException) {
    TempFiles dir;
    const fs::path notAFolder = dir.write("plain-file", "x");
    fs::create_directories(dir.path("a-folder"));
    SampleOutcome sample;
    for (const fs::path& file : {notAFolder / "progress.sqlite", dir.path("a-folder")}) {
        std::optional<QString> message;
        EXPECT_NO_THROW(message =
                            recordOutcome(file, sample.outcome, QDateTime::currentDateTime()));
        ASSERT_TRUE(message) << file;
        EXPECT_TRUE(message->startsWith(QStringLiteral("Nie zapisano wyniku w historii postępów.")))
            << message->toStdString();
    }
    EXPECT_THROW(turnRecordingOn(notAFolder / "kalvo" / "progress.sqlite"), AppError);
}

TEST(ProgressFile, TwoCopiesRecordingAtOnceLoseNothing) {
    TempFiles dir;
    const fs::path file = dir.path("shared.sqlite");
    turnRecordingOn(file);
    constexpr int perCopy = 40;
    std::vector<std::optional<QString>> failures;
    std::mutex failuresMutex;
    auto copy = [&](const char* name) {
        SampleOutcome sample{QString::fromLatin1(name)};
        for (int i = 0; i < perCopy; ++i) {
            // Each copy opens the file anew for every result, as the program does.
            auto failure = recordOutcome(file, sample.outcome, QDateTime::currentDateTime());
            if (failure) {
                std::lock_guard lock(failuresMutex);
                failures.push_back(failure);
            }
        }
    };
    std::thread first(copy, "first"), second(copy, "second");
    first.join();
    second.join();
    for (const auto& f : failures)
        ADD_FAILURE() << f->toStdString();
    const auto rows = ProgressStore(file).results();
    EXPECT_EQ(rows.size(), std::size_t(2 * perCopy));
    EXPECT_EQ(ProgressStore(file).keySummaries()['a'].hits, unsigned(2 * perCopy));
}

TEST(ProgressFile, TheSwitchLivesInTheFile) {
    TempFiles dir;
    const fs::path file = dir.path("kalvo/progress.sqlite");
    EXPECT_FALSE(recordingIsOn(file));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(hasHistory(file));

    turnRecordingOn(file);
    EXPECT_TRUE(recordingIsOn(file));
    SampleOutcome sample;
    ASSERT_FALSE(recordOutcome(file, sample.outcome, QDateTime::currentDateTime()));
    EXPECT_TRUE(hasHistory(file));

    // Off keeps the history.
    turnRecordingOff(file);
    EXPECT_FALSE(recordingIsOn(file));
    EXPECT_TRUE(hasHistory(file));
    turnRecordingOn(file);
    EXPECT_TRUE(recordingIsOn(file));
    EXPECT_EQ(ProgressStore(file).results().size(), 1u);

    deleteProgress(file);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(recordingIsOn(file));
}
