// Several learners in one history: an older file becomes the first learner's whole, every reading
// shows one learner alone, names of any text round-trip, and each learner's settings travel with
// the result that changed them.
#include "TempFiles.h"
#include "progress/ProgressFile.h"
#include "progress/ProgressSchema.h"
#include "progress/ProgressStore.h"
#include "progress/ResultsCsv.h"
#include "progress/ResultsReader.h"
#include "progress/WeakKeys.h"

#include "platform/QtPath.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
// Fixed date and time, so results made a given number of minutes apart keep a known order in time.
QDateTime morning(int minute) {
    return QDateTime(QDate(2026, 3, 2), QTime(10, 0)).addSecs(minute * 60);
}

// A result of its own uid with one key: `hits` right presses and `misses` typed as `instead`.
ResultRecord keyResult(const QString& kind, int minute, const QString& learnerUid, char key,
                       std::uint32_t hits, std::uint32_t misses, char instead = 'x') {
    // The uid is kind-minute, so each kind and minute gives a distinct result, and the speed of
    // 100 + minute lets the speed chart show which results it read.
    ResultRecord r;
    r.uid = QStringLiteral("%1-%2").arg(kind).arg(minute);
    r.finishedAt = morning(minute);
    r.kind = kind;
    r.dictionary = QStringLiteral("polski");
    r.typed = std::int32_t(hits + misses);
    r.errors = std::int32_t(misses);
    r.elapsedMs = 60000;
    r.speed = 100 + minute;
    r.grade = QStringLiteral("dobry");
    r.learnerUid = learnerUid;
    // Each press counts as timed, at 200 ms a press, so the fourth field is 200 times the fifth.
    KeyRecord k{std::uint8_t(key), hits, misses, hits + misses, 200u * (hits + misses), {}};
    // A wrong-key entry is added only when there are misses, so a clean result carries an empty
    // list.
    if (misses)
        k.wrong.emplace_back(std::uint8_t(instead), misses);
    r.keys.push_back(k);
    return r;
}

// A history as the third schema's program wrote it: one result from before the ids, one with
// an id, per-key counts, a wrong key, the switch and an option.
void writeThirdSchemaFile(const fs::path& file) {
    {
        // A named connection keeps this database apart from any default connection. The db object
        // lives in the inner block so that it is destroyed before removeDatabase, which Qt warns
        // against calling while a handle is still alive.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "v3");
        db.setDatabaseName(toQtPath(file));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // Applies each migration of versions 1 to 3 in turn. Each list ends with a null pointer.
        for (int version : {1, 2, 3})
            for (const char* const* step = migrationSteps(version); *step; ++step)
                ASSERT_TRUE(q.exec(QString::fromLatin1(*step)));
        // user_version 3 marks the file as the third schema. Exercise 1 has a NULL uid, and the
        // key rows give the '1 10/1,f 20/2' summary expected later.
        for (const char* sql :
             {"PRAGMA user_version = 3",
              "INSERT INTO exercises (id, uid, finished_at, kind, dictionary, typed, errors,"
              " elapsed_ms, speed, wpm, effective, grade) VALUES (1, NULL,"
              " '2025-01-02T03:04:05.000Z', 'Cyfry', '', 60, 1, 30000, 120, 24, 116, 'mierny')",
              "INSERT INTO exercises (id, uid, finished_at, kind, dictionary, typed, errors,"
              " elapsed_ms, speed, wpm, effective, grade) VALUES (2, 'stary-wynik',"
              " '2025-01-03T03:04:05.000Z', 'Lekcja 2: fj', 'polski', 80, 2, 40000, 120, 24,"
              " 114, 'dobry')",
              "INSERT INTO key_stats VALUES (1, 49, 10, 1, 9, 2700)",
              "INSERT INTO key_stats VALUES (2, 102, 20, 2, 22, 4400)",
              "INSERT INTO wrong_keys VALUES (2, 102, 103, 2)",
              "INSERT INTO settings VALUES ('recording', 'on')",
              "INSERT INTO settings VALUES ('option.lines', '7')"})
            ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
        db.close();
    }
    // Removed after the block, once no QSqlDatabase object still refers to the connection.
    QSqlDatabase::removeDatabase("v3");
}

// Joins the kinds in row order, so a comparison checks the order as well as the contents.
QString kindsOf(const std::vector<ResultRow>& rows) {
    QStringList kinds;
    for (const ResultRow& r : rows)
        kinds << r.kind;
    return kinds.join(u',');
}

// Scans all 256 byte slots in ascending order and lists only keys with presses, as "char
// hits/misses". An empty summary gives an empty string.
QString keysText(const KeySummaries& keys) {
    QStringList pressed;
    for (int b = 0; b < 256; ++b)
        if (keys[std::size_t(b)].presses())
            pressed << QStringLiteral("%1 %2/%3")
                           .arg(QChar(b))
                           .arg(keys[std::size_t(b)].hits)
                           .arg(keys[std::size_t(b)].misses);
    return pressed.join(u',');
}

// Each entry reads "expected>typed count", in the order wrongTyped gives them.
QString wrongText(const ProgressStore& store, char expected) {
    QStringList wrong;
    for (const auto& [typed, count] : store.wrongTyped(expected))
        wrong << QStringLiteral("%1>%2 %3").arg(QChar(expected)).arg(QChar(typed)).arg(count);
    return wrong.join(u',');
}

std::vector<ResultRow> readerRows(const fs::path& file, const ResultSelection& selection) {
    const ResultsReader reader(file);
    // The rows come back for the ids the selection picks, so any sorting or filtering is the
    // selection's.
    const std::vector<std::int64_t> ids = reader.ids(selection);
    return reader.rows(ids);
}

// The Kind column of the CSV file, as the history window exports it.
QString csvKinds(const fs::path& file) {
    const QStringList lines =
        QString::fromStdString(resultsCsv(readerRows(file, {}))).split(QStringLiteral("\r\n"));
    QStringList kinds;
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (!lines[i].isEmpty())
            kinds << lines[i].section(u',', 1, 1);
    return kinds.join(u',');
}

// A lowercase version-4 UUID: the version digit is 4 and the variant digit is 8, 9, a or b.
const QString uuidPattern =
    QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
} // namespace

TEST(Learners, AThirdSchemaFileLosesNothingAndBecomesTheFirstLearnersHistory) {
    TempFiles dir;
    const fs::path file = dir.path("progress.sqlite");
    writeThirdSchemaFile(file);

    ProgressStore store(file);
    // Opening the file moves it to schema 4.
    EXPECT_EQ(store.schemaVersion(), 4);
    // Reused after each learner change to show that the whole older history stays readable and
    // unchanged.
    const auto expectEverythingKept = [&] {
        const std::vector<ResultRow> rows = store.results();
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(kindsOf(rows), QStringLiteral("Cyfry,Lekcja 2: fj"));
        EXPECT_EQ(rows[0].finishedAt, QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC));
        EXPECT_EQ(std::tie(rows[1].typed, rows[1].errors, rows[1].effective),
                  std::make_tuple(80, 2, 114));
        EXPECT_EQ(rows[1].dictionary, QStringLiteral("polski"));
        EXPECT_EQ(store.exerciseCount(), 2);
        EXPECT_EQ(keysText(store.keySummaries()), QStringLiteral("1 10/1,f 20/2"));
        EXPECT_EQ(wrongText(store, 'f'), QStringLiteral("f>g 2"));
    };
    expectEverythingKept();
    // The stored 'recording' = 'on' row reads back as recording wanted.
    EXPECT_TRUE(store.recordingWanted());
    // The stored key 'option.lines' comes back without its 'option.' prefix.
    EXPECT_EQ(store.options(), (std::map<QString, QString>{{QStringLiteral("lines"), "7"}}));
    EXPECT_TRUE(store.learners().empty());
    // Until a learner exists, nobody is current, yet every result is still read.
    EXPECT_FALSE(store.currentLearner());

    // The result from before the ids has one now, for a class server; the other keeps its own.
    const std::vector<ResultRecord> unsent = store.unsentRecords(10);
    ASSERT_EQ(unsent.size(), 2u);
    // The results come oldest first, and the one stored with a NULL uid has been given a fresh
    // UUID.
    EXPECT_TRUE(QRegularExpression(uuidPattern).match(unsent[0].uid).hasMatch())
        << unsent[0].uid.toStdString();
    EXPECT_EQ(unsent[1].uid, QStringLiteral("stary-wynik"));
    EXPECT_EQ(unsent[1].keys, (std::vector<KeyRecord>{{'f', 20, 2, 22, 4400, {{'g', 2}}}}));

    const Learner ala = store.addLearner(QStringLiteral("Ala"));
    // The first learner becomes current and takes over every result that had no learner.
    EXPECT_EQ(store.currentLearner(), ala);
    EXPECT_TRUE(QRegularExpression(uuidPattern).match(ala.uid).hasMatch());
    expectEverythingKept();
    for (const ResultRecord& r : store.unsentRecords(10))
        EXPECT_EQ(r.learnerUid, ala.uid);

    // The second learner takes nothing; the first keeps it all.
    const Learner bob = store.addLearner(QStringLiteral("Bob"));
    EXPECT_EQ(store.currentLearner(), bob);
    // A newly added learner becomes current and starts with nothing of their own.
    EXPECT_EQ(store.exerciseCount(), 0);
    EXPECT_EQ(keysText(store.keySummaries()), QString());
    store.setCurrentLearner(ala.id);
    expectEverythingKept();
    // Learners are listed in the order they were added.
    EXPECT_EQ(store.learners(), (std::vector{ala, bob}));
}

// At start-up the file is opened as an existing history, which checks for tables first: that
// check must not keep them locked while the migration rebuilds one.
TEST(Learners, AThirdSchemaFileOpenedAsAnExistingHistoryIsBroughtUpToDate) {
    // Two ways the program first opens an existing file; each must leave it migrated. Each run
    // gets a fresh directory and file.
    const std::function<void(const fs::path&)> openings[] = {
        [](const fs::path& f) { ProgressStore store(f, EmptyFile::Refuse); },
        [](const fs::path& f) { EXPECT_FALSE(readRecordingSwitch(f).problem); },
    };
    for (const auto& open : openings) {
        TempFiles dir;
        const fs::path file = dir.path("progress.sqlite");
        writeThirdSchemaFile(file);
        open(file);
        // EmptyFile::Refuse is satisfied here because the file already holds a history.
        const ProgressStore store(file, EmptyFile::Refuse);
        EXPECT_EQ(store.schemaVersion(), progressSchemaVersion);
        EXPECT_EQ(store.results().size(), 2u);
    }
}

// Every result is read as its own learner's: Ala's two, Bob's one between them in time, Cezary's
// none, and one whose learner was deleted before it was written, which belongs to nobody.
TEST(Learners, EveryReadingShowsTheCurrentLearnersResultsAlone) {
    TempFiles dir;
    const fs::path file = dir.path("progress.sqlite");
    ProgressStore store(file);
    const Learner gone = store.addLearner(QStringLiteral("Usunięty"));
    const Learner ala = store.addLearner(QStringLiteral("Ala"));
    const Learner bob = store.addLearner(QStringLiteral("Bob"));
    const Learner cezary = store.addLearner(QStringLiteral("Cezary"));
    store.deleteLearner(gone.id);
    // The learner "Usunięty" is deleted before its result is recorded, so "Nikt" is stored with no
    // learner. record returns how many results were new, here all 4.
    ASSERT_EQ(store.record({keyResult("Ala 1", 0, ala.uid, 'a', 2, 2, 's'),
                            keyResult("Bob 1", 1, bob.uid, 'b', 1, 3, 'v'),
                            keyResult("Ala 2", 2, ala.uid, 'a', 3, 1, 'q'),
                            keyResult("Nikt", 3, gone.uid, 'n', 0, 5, 'm')}),
              4u);

    // Each reading is run with each learner current. The three strings are what Ala, Bob and
    // Cezary should see.
    const struct {
        const char* reading;
        std::function<QString(const ProgressStore&)> read;
        QString ala, bob, cezary;
    } cases[] = {
        {"results", [](const ProgressStore& s) { return kindsOf(s.results()); }, "Ala 1,Ala 2",
         "Bob 1", ""},
        {"exerciseCount", [](const ProgressStore& s) { return QString::number(s.exerciseCount()); },
         "2", "1", "0"},
        {"hasHistory", [&](const ProgressStore&) { return hasHistory(file) ? "yes" : "no"; }, "yes",
         "yes", "no"},
        {"keySummaries (what the heat map shows)",
         [](const ProgressStore& s) { return keysText(s.keySummaries()); }, "a 5/3", "b 1/3", ""},
        {"keySummaries of the newest",
         [](const ProgressStore& s) { return keysText(s.keySummaries(1)); }, "a 3/1", "b 1/3", ""},
        {"wrongTyped",
         [](const ProgressStore& s) {
             // Ala's 'a' misses were typed as s twice and q once.
             return wrongText(s, 'a') + u'|' + wrongText(s, 'b') + u'|' + wrongText(s, 'n');
         },
         "a>s 2,a>q 1||", "|b>v 3|", "||"},
        {"weak keys",
         [](const ProgressStore& s) {
             QString weak;
             for (const WeakCharacter& w : rankWeakCharacters(s.keySummaries(weakKeyHistory)))
                 weak += QChar(w.ch);
             return weak;
         },
         "a", "b", ""},
        {"history kinds",
         [&](const ProgressStore&) { return ResultsReader(file).kinds().join(u','); },
         "Ala 1,Ala 2", "Bob 1", ""},
        {"history rows newest first",
         [&](const ProgressStore&) { return kindsOf(readerRows(file, {})); }, "Ala 2,Ala 1",
         "Bob 1", ""},
        {"history rows by kind",
         [&](const ProgressStore&) {
             return kindsOf(readerRows(file, {{}, ResultColumn::Kind, false}));
         },
         "Ala 1,Ala 2", "Bob 1", ""},
        {"history rows of one kind",
         [&](const ProgressStore&) {
             return kindsOf(readerRows(file, {QStringLiteral("Bob 1"), ResultColumn::Speed, true}));
         },
         "", "Bob 1", ""},
        {"speed chart",
         [&](const ProgressStore&) {
             // The text is the number of results, then the speed of each point. Speeds are 100 +
             // minute, so Ala's results at minutes 0 and 2 read "100 102".
             const SpeedChartData chart = ResultsReader(file).speedChart({}, 100, 10);
             QString text = QString::number(chart.results);
             for (const SpeedChartData::Point& p : chart.points)
                 text += QStringLiteral(" %1").arg(p.speed);
             return text;
         },
         "2 100 102", "1 101", "0"},
        {"CSV export", [&](const ProgressStore&) { return csvKinds(file); }, "Ala 2,Ala 1", "Bob 1",
         ""},
    };
    for (const Learner& learner : {ala, bob, cezary}) {
        store.setCurrentLearner(learner.id);
        for (const auto& c : cases) {
            SCOPED_TRACE(learner.name.toStdString() + ": " + c.reading);
            // Chooses the expected string of whichever learner is current.
            const QString& expected = learner == ala ? c.ala : learner == bob ? c.bob : c.cezary;
            EXPECT_EQ(c.read(store).toStdString(), expected.toStdString());
        }
    }

    // With every learner gone, what belongs to nobody is what is read.
    for (const Learner& learner : {ala, bob, cezary})
        store.deleteLearner(learner.id);
    EXPECT_EQ(kindsOf(store.results()), QStringLiteral("Nikt"));
    EXPECT_EQ(keysText(store.keySummaries()), QStringLiteral("n 0/5"));
    EXPECT_EQ(csvKinds(file), QStringLiteral("Nikt"));
}

TEST(Learners, NamesOfAnyTextAreStoredAndReadBackLiterally) {
    // Quotes, an SQL fragment, line breaks, padding, %, _ and backslashes, non-BMP characters, an
    // embedded NUL and a 10000-character name must all come back exactly as written.
    const QString names[] = {
        QStringLiteral("O'Brien"),
        QStringLiteral("Robert'); DROP TABLE learners;--"),
        QStringLiteral("\"cudzysłów\" ; średnik"),
        QStringLiteral("dwa\nwiersze\r\n"),
        QStringLiteral("  Ala  "),
        QStringLiteral("%1 %s \\ _ %"),
        QStringLiteral("Zażółć gęślą jaźń ŻÓŁW"),
        QStringLiteral("🙂 👩‍💻 𝄞"),
        QString::fromUtf16(u"a\0b", 3),
        QString(10000, u'ł') + u'x',
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.left(40).toStdString());
        TempFiles dir;
        const fs::path file = dir.path("progress.sqlite");
        Learner added;
        {
            ProgressStore store(file);
            const Learner other = store.addLearner(QStringLiteral("inny"));
            added = store.addLearner(name);
            EXPECT_EQ(added.name, name);
            // Renaming the other learner to the same name shows that two learners may share a
            // name.
            store.renameLearner(other.id, name);
        }
        const ProgressStore store(file);
        const std::vector<Learner> learners = store.learners();
        ASSERT_EQ(learners.size(), 2u);
        // The learner added first is listed first, now under the same name.
        EXPECT_EQ(learners[0].name, name);
        EXPECT_EQ(learners[1], added);
        // The learner added last stays current after the file is reopened.
        EXPECT_EQ(store.currentLearner(), added);
    }
}

TEST(Learners, ANameOfNothingButBlanksIsRefusedAndNothingChanges) {
    // Besides an empty name, blanks include tabs, line breaks, a no-break space and an ideographic
    // space, and all count as nothing.
    const QString blanks[] = {QString(), QStringLiteral(""), QStringLiteral(" "),
                              QStringLiteral("\t\n\r "), QStringLiteral("\u00A0\u3000")};
    TempFiles dir;
    ProgressStore store(dir.path("progress.sqlite"));
    const Learner ala = store.addLearner(QStringLiteral("Ala"));
    for (const QString& name : blanks) {
        SCOPED_TRACE(name.toStdString());
        // Adding and renaming are refused alike, with the same message.
        const std::function<void()> calls[] = {[&] { store.addLearner(name); },
                                               [&] { store.renameLearner(ala.id, name); }};
        for (const auto& call : calls) {
            try {
                call();
                ADD_FAILURE() << "accepted";
            } catch (const AppError& e) {
                EXPECT_EQ(e.message(), QStringLiteral("Podaj imię ucznia"));
            }
        }
        // No refused call adds a learner or changes Ala's name.
        EXPECT_EQ(store.learners(), std::vector{ala});
    }
}

TEST(Learners, EachLearnerHasSettingsOfTheirOwnThatGoWithThem) {
    TempFiles dir;
    ProgressStore store(dir.path("progress.sqlite"));
    const Learner ala = store.addLearner(QStringLiteral("Ala"));
    const Learner bob = store.addLearner(QStringLiteral("Bob"));
    using Settings = std::map<QString, QString>;
    // Settings are stored per learner id, and Bob's value holds SQL text that must be kept as it
    // stands.
    store.setLearnerSettings(ala.id, {{"course.pl", "stan 1"}, {"target.cpm", "200"}});
    store.setLearnerSettings(bob.id, {{"course.pl", "'; DELETE FROM learners;--\n"}});
    // Names not given keep their values.
    store.setLearnerSettings(ala.id, {{"course.pl", "stan 2"}, {"keys", ""}});
    // The merge kept target.cpm from the first call, replaced course.pl and added an empty keys
    // value.
    EXPECT_EQ(store.learnerSettings(ala.id),
              (Settings{{"course.pl", "stan 2"}, {"keys", ""}, {"target.cpm", "200"}}));
    EXPECT_EQ(store.learnerSettings(bob.id),
              (Settings{{"course.pl", "'; DELETE FROM learners;--\n"}}));
    // The program's own options are not a learner's.
    EXPECT_TRUE(store.options().empty());

    // Deleted, a learner takes results and settings along, and the oldest left takes over.
    store.record(
        {keyResult("Ala", 0, ala.uid, 'a', 1, 0), keyResult("Bob", 1, bob.uid, 'b', 1, 0)});
    // Deleting the current learner makes Ala current, as the oldest learner left, and removes
    // Bob's result, settings and key figures.
    store.deleteLearner(bob.id);
    EXPECT_EQ(store.currentLearner(), ala);
    EXPECT_EQ(store.learners(), std::vector{ala});
    ASSERT_EQ(store.unsentRecords(10).size(), 1u);
    EXPECT_EQ(store.unsentRecords(10)[0].kind, QStringLiteral("Ala"));
    EXPECT_EQ(keysText(store.keySummaries()), QStringLiteral("a 1/0"));

    // A learner not in the file is refused with a message, and nothing is written.
    const std::function<void()> calls[] = {
        [&] { store.learnerSettings(bob.id); },
        [&] {
            store.setLearnerSettings(bob.id, {{"x", "y"}});
        },
        [&] { store.setCurrentLearner(bob.id); },
        [&] { store.renameLearner(bob.id, QStringLiteral("Bob")); },
        [&] { store.deleteLearner(bob.id); },
    };
    for (const auto& call : calls)
        EXPECT_THROW(call(), AppError);
    EXPECT_EQ(store.currentLearner(), ala);
    // Ala is still current and still has all three settings, so the refused calls changed nothing.
    EXPECT_EQ(store.learnerSettings(ala.id).size(), 3u);
}

TEST(Learners, TheCourseStateIsWrittenWithANewResultOnly) {
    TempFiles dir;
    ProgressStore store(dir.path("progress.sqlite"));
    const Learner ala = store.addLearner(QStringLiteral("Ala"));
    const Learner bob = store.addLearner(QStringLiteral("Bob"));
    ResultRecord first = keyResult("Kurs", 0, ala.uid, 'a', 5, 0);
    first.course = QStringLiteral("pl");
    first.learnerSettings = {{"course.pl", "po lekcji 1"}, {"target.cpm", "150"}};
    ResultRecord second = keyResult("Kurs", 1, ala.uid, 'a', 6, 0);
    second.course = QStringLiteral("pl");
    second.learnerSettings = {{"course.pl", "po lekcji 2"}};
    // A result writes its learner's settings when it is stored, merged as setLearnerSettings
    // merges them.
    EXPECT_EQ(store.record({first}), 1u);
    EXPECT_EQ(store.record({second}), 1u);
    // The first again, as from the journal after a crash: the newer state stays.
    EXPECT_EQ(store.record({first}), 0u);
    // course.pl holds the second result's state, and target.cpm survives from the first, because
    // the second did not give it.
    EXPECT_EQ(store.learnerSettings(ala.id),
              (std::map<QString, QString>{{"course.pl", "po lekcji 2"}, {"target.cpm", "150"}}));
    EXPECT_TRUE(store.learnerSettings(bob.id).empty());
    EXPECT_EQ(store.courseLessons(ala.id, QStringLiteral("pl")).size(), 2u);
}

// A result of a learner deleted while it waited is kept, without a learner and without the state
// it carried; one with no learner at all is the same.
TEST(Learners, AResultOfALearnerTheFileDoesNotKnowIsKeptWithoutOne) {
    const QString unknown[] = {QStringLiteral("deleted"), QStringLiteral("never-made"), QString()};
    for (const QString& which : unknown) {
        SCOPED_TRACE(which.toStdString());
        TempFiles dir;
        ProgressStore store(dir.path("progress.sqlite"));
        const Learner ala = store.addLearner(QStringLiteral("Ala"));
        const Learner deleted = store.addLearner(QStringLiteral("Bob"));
        store.deleteLearner(deleted.id);
        // The result's learner uid is either the deleted learner's, one never created or empty.
        const QString uid = which == QLatin1String("deleted") ? deleted.uid : which;
        ResultRecord r = keyResult("Lekcja", 0, uid, 'k', 3, 1);
        r.learnerSettings = {{"course.pl", "stan"}};
        EXPECT_EQ(store.record({r}), 1u);

        const std::vector<ResultRecord> stored = store.unsentRecords(10);
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].uid, r.uid);
        // The result is kept but stored with no learner, and the settings it carried are dropped.
        EXPECT_EQ(stored[0].learnerUid, QString());
        EXPECT_EQ(stored[0].keys, r.keys);
        EXPECT_EQ(store.exerciseCount(), 0); // not Ala's
        EXPECT_TRUE(store.learnerSettings(ala.id).empty());
    }
}

// Recorded without a uid of its learner, an exercise belongs to the learner at the keyboard.
TEST(Learners, AnExerciseRecordedNowIsTheCurrentLearners) {
    TempFiles dir;
    const fs::path file = dir.path("progress.sqlite");
    KeyTally keys;
    // The tally holds one key, 'a', typed as 'a'.
    keys.add('a', 'a', 100);
    ExerciseOutcome outcome;
    outcome.kind = {QStringLiteral("Cyfry"), {}};
    // outcome holds a pointer to the local tally, so the tally must outlive both recordings.
    outcome.keys = &keys;
    {
        ProgressStore store(file);
        store.addLearner(QStringLiteral("Ala"));
        store.setRecordingWanted(true);
        store.record(outcome, morning(0));
    }
    // A false result means recordOutcome reported no problem. The outcome has no learner uid, so
    // it goes to the current learner.
    ASSERT_FALSE(recordOutcome(file, outcome, morning(1)));
    const RecordingSwitch recording = readRecordingSwitch(file);
    ProgressStore store(file);
    const Learner ala = *store.currentLearner();
    // The recording switch read from the file names the current learner.
    EXPECT_EQ(recording.learnerUid, ala.uid);
    EXPECT_EQ(store.exerciseCount(), 2);
    for (const ResultRecord& r : store.unsentRecords(10))
        EXPECT_EQ(r.learnerUid, ala.uid);
    store.addLearner(QStringLiteral("Bob"));
    // Adding Bob makes him current, the switch follows, and none of Ala's results are his.
    EXPECT_EQ(readRecordingSwitch(file).learnerUid, store.currentLearner()->uid);
    EXPECT_EQ(store.exerciseCount(), 0);
}

TEST(Learners, CourseLessonsComeOldestFirstWithTheirKeys) {
    TempFiles dir;
    ProgressStore store(dir.path("progress.sqlite"));
    const Learner ala = store.addLearner(QStringLiteral("Ala"));
    const Learner bob = store.addLearner(QStringLiteral("Bob"));
    const auto lesson = [](const char* kind, int minute, const Learner& learner,
                           const char* course) {
        // Each lesson has an 'f' record with minute hits and one miss typed as g, so typed is
        // minute + 1. A 'j' record is added after it.
        ResultRecord r = keyResult(kind, minute, learner.uid, 'f', std::uint32_t(minute), 1, 'g');
        r.keys.push_back({'j', 7, 0, 6, 1200, {}});
        r.course = QString::fromLatin1(course);
        return r;
    };
    ResultRecord noKeys = lesson("pl bez klawiszy", 4, ala, "pl");
    // With its keys cleared, this lesson is stored with no key records: typed 5, keys empty.
    noKeys.keys.clear();
    // Recorded out of time order, among lessons of the other course, other learners and other
    // exercises.
    store.record({lesson("pl 3", 30, ala, "pl"), lesson("en 1", 5, ala, "en"),
                  lesson("pl 1", 10, ala, "pl"), lesson("Bob pl", 15, bob, "pl"),
                  lesson("zwykła lekcja", 12, ala, ""), noKeys, lesson("pl 2", 20, ala, "pl")});

    const std::vector<StoredLesson> lessons = store.courseLessons(ala.id, QStringLiteral("pl"));
    ASSERT_EQ(lessons.size(), 4u);
    // The keyless lesson at minute 4 comes first, because lessons are sorted by time, not by the
    // order of recording.
    EXPECT_EQ(lessons[0], (StoredLesson{morning(4), 60000, 5, {}}));
    for (std::size_t i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The other lessons are at minutes 10, 20 and 30, and each keeps its key records in the
        // order they were written.
        const auto minute = std::uint32_t(i * 10);
        EXPECT_EQ(lessons[i].finishedAt, morning(int(minute)));
        EXPECT_EQ(lessons[i].typed, std::int32_t(minute + 1));
        EXPECT_EQ(lessons[i].keys,
                  (std::vector<KeyRecord>{{'f', minute, 1, minute + 1, 200 * (minute + 1), {}},
                                          {'j', 7, 0, 6, 1200, {}}}));
    }
    EXPECT_EQ(store.courseLessons(ala.id, QStringLiteral("en")).size(), 1u);
    EXPECT_EQ(store.courseLessons(bob.id, QStringLiteral("pl")).size(), 1u);
    EXPECT_TRUE(store.courseLessons(bob.id, QStringLiteral("en")).empty());
}

TEST(Learners, UnsentResultsOfEveryLearnerComeOldestFirstUntilMarkedSent) {
    TempFiles dir;
    ProgressStore store(dir.path("progress.sqlite"));
    const Learner ala = store.addLearner(QStringLiteral("Ala"));
    const Learner bob = store.addLearner(QStringLiteral("Bob"));
    ResultRecord course = keyResult("Kurs", 3, bob.uid, 'b', 2, 2, 'v');
    course.course = QStringLiteral("en");
    course.keys.push_back({0xB3, 1, 1, 2, 500, {{'l', 1}}}); // ł typed as l
    // Recorded out of time order: minutes 30, 3 and 1.
    const std::vector<ResultRecord> written = {keyResult("A3", 30, ala.uid, 'a', 1, 0), course,
                                               keyResult("A1", 1, ala.uid, 'a', 1, 1, 's')};
    store.record(written);

    const auto uidsOf = [](const std::vector<ResultRecord>& records) {
        QStringList uids;
        for (const ResultRecord& r : records)
            uids << r.uid;
        return uids.join(u',');
    };
    // The oldest come first across every learner, and the limit of 2 cuts off A3 at minute 30.
    EXPECT_EQ(uidsOf(store.unsentRecords(2)), QStringLiteral("A1-1,Kurs-3"));
    // Read back whole: what the server needs of each result is all there.
    const std::vector<ResultRecord> unsent = store.unsentRecords(100);
    ASSERT_EQ(unsent.size(), 3u);
    // Read back whole, each record equals the one written, keys and wrong keys included.
    EXPECT_EQ(unsent[0], written[2]);
    EXPECT_EQ(unsent[1], course);
    EXPECT_EQ(unsent[2], written[0]);

    // An unknown uid is ignored, and only Kurs-3 is marked sent.
    store.markSent({QStringLiteral("Kurs-3"), QStringLiteral("no such result")});
    EXPECT_EQ(uidsOf(store.unsentRecords(100)), QStringLiteral("A1-1,A3-30"));
    store.markSent({QStringLiteral("A1-1"), QStringLiteral("A3-30")});
    EXPECT_TRUE(store.unsentRecords(100).empty());
    // Sent results stay in the history.
    EXPECT_EQ(kindsOf(store.results()), QStringLiteral("Kurs"));
    store.setCurrentLearner(ala.id);
    EXPECT_EQ(kindsOf(store.results()), QStringLiteral("A1,A3"));
}
