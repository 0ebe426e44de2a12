// The cost of recording progress: one keystroke counted, one finished exercise written, and the
// history read back, with a history of 10,000 exercises; the course's replay of a learner's
// lessons; and the one migration of such a history to learners.
#include "progress/ProgressSchema.h"
#include "progress/ProgressStore.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// filledHistory checks that the file ends with exactly this many exercises: the one recorded row
// plus historySize - 1 copies of it.
constexpr int historySize = 10000;

// A line of a lesson typed with a few errors, as one exercise's per-key counts.
struct TypedLesson {
    // outcome.keys points at this member, so the outcome can only be recorded while this
    // TypedLesson is alive.
    KeyTally keys;
    ExerciseOutcome outcome;
    TypedLesson() {
        const std::string text = "d\xB3ugi \xBF\xF3\xB3w \x9Cpi pod li\x9C\x63iem, kt\xF3ry "
                                 "spad\xB3 z d\xEA\x62u w jesieni";
        // Six passes over the same line, as six exercise lines. Every key at a position with i %
        // 17 == 3 is typed as 'x' (i = 3 and i = 20 in each pass), and the times cycle 180, 200, …
        // 300 ms.
        for (int line = 0; line < 6; ++line)
            for (std::size_t i = 0; i < text.size(); ++i)
                keys.add(text[i], i % 17 == 3 ? 'x' : text[i], 180 + int(i % 7) * 20);
        outcome.kind = {QStringLiteral("Lekcja 9: ąęśżźćńłó"), QStringLiteral("polski")};
        outcome.figures = resultFigures(360, 12, 90000);
        outcome.elapsedMs = 90000;
        outcome.grade = QStringLiteral("dobry");
        outcome.keys = &keys;
    }
};

// One exercise recorded, then copied in SQL, an hour apart each, with its per-key rows: a
// transaction per copy would take minutes.
std::filesystem::path filledHistory(const QTemporaryDir& dir) {
    // The store lives in its own scope, so it is closed before the raw connection below opens the
    // same file.
    const std::filesystem::path file =
        dir.filePath(QStringLiteral("progress.sqlite")).toStdString();
    {
        ProgressStore store(file);
        const TypedLesson lesson;
        // Dated 500 days back, so that the latest hourly copy lands at +9999 hours, about 417 days
        // later, still in the past.
        store.record(lesson.outcome, QDateTime::currentDateTime().addDays(-500));
    }
    {
        // A named connection, so it does not collide with the default one or with the store's own.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "fill");
        db.setDatabaseName(QString::fromStdString(file.string()));
        db.open();
        QSqlQuery q(db);
        q.exec("BEGIN");
        // The recursive CTE counts i from 1 to 9999. Each i inserts a copy of exercise 1 moved i
        // hours later, so copy 1 is an hour after the original and the file holds 10000 rows.
        q.exec(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                   " INSERT INTO exercises (finished_at, kind, dictionary, typed, errors,"
                   " elapsed_ms, speed, wpm, effective, grade) SELECT strftime('%Y-%m-%dT%H:%M:"
                   "%fZ', finished_at, '+' || i || ' hours'), kind, dictionary, typed, errors,"
                   " elapsed_ms, speed, wpm, effective, grade FROM exercises, n WHERE id = 1")
                   .arg(historySize - 1));
        // The cross join gives every copied exercise (id > 1) all of exercise 1's key rows. This
        // relies on the copies taking ids 2 to 10000.
        q.exec("INSERT INTO key_stats SELECT e.id, k.byte, k.hits, k.misses, k.timed, k.time_ms"
               " FROM exercises e, key_stats k WHERE e.id > 1 AND k.exercise_id = 1");
        q.exec("INSERT INTO wrong_keys SELECT e.id, w.byte, w.typed_byte, w.count"
               " FROM exercises e, wrong_keys w WHERE e.id > 1 AND w.exercise_id = 1");
        q.exec("COMMIT");
        db.close();
    }
    // Removed only after the scope above has destroyed its QSqlDatabase and query, as Qt requires.
    QSqlDatabase::removeDatabase("fill");
    // The exec results above are not checked, so the final count is what shows whether the fill
    // worked.
    if (ProgressStore(file).exerciseCount() != historySize)
        throw std::runtime_error("the history was not filled");
    return file;
}

// Cycles c through 'a' to 'z', typing 'w' for 'q', so one key in 26 is a miss.
void BM_CountKeystroke(benchmark::State& st) {
    KeyTally tally;
    char c = 'a';
    for (auto _ : st) {
        tally.add(c, c == 'q' ? 'w' : c, 210);
        c = c == 'z' ? 'a' : char(c + 1);
        benchmark::DoNotOptimize(tally);
    }
}
BENCHMARK(BM_CountKeystroke);

// What the results box waits for: the file opened and one exercise written in a transaction.
void BM_RecordFinishedExercise(benchmark::State& st) {
    QTemporaryDir dir;
    const auto file = filledHistory(dir);
    const TypedLesson lesson;
    for (auto _ : st) {
        ProgressStore store(file);
        benchmark::DoNotOptimize(store.record(lesson.outcome, QDateTime::currentDateTime()));
    }
}
BENCHMARK(BM_RecordFinishedExercise)->Unit(benchmark::kMillisecond);

void BM_ReadHistory(benchmark::State& st) {
    QTemporaryDir dir;
    const auto file = filledHistory(dir);
    // Each iteration opens the file and reads every result, 10000 or more.
    for (auto _ : st)
        benchmark::DoNotOptimize(ProgressStore(file).results());
}
BENCHMARK(BM_ReadHistory)->Unit(benchmark::kMillisecond);

void BM_WeakKeysOfTheLastTwenty(benchmark::State& st) {
    QTemporaryDir dir;
    const auto file = filledHistory(dir);
    for (auto _ : st)
        benchmark::DoNotOptimize(ProgressStore(file).keySummaries(20));
}
BENCHMARK(BM_WeakKeysOfTheLastTwenty)->Unit(benchmark::kMillisecond);

// Each learner's course gets 2000 lessons: i % 3 == 0 among 6000 rows.
constexpr int courseLessonCount = 2000;
// Key bytes 97 to 136, 40 rows per exercise.
constexpr int keysPerLesson = 40;

// Two learners' course lessons and other exercises in turn, ten minutes apart, each with 40 keys:
// the learner whose lessons are read has a third of the file.
std::filesystem::path courseHistory(const QTemporaryDir& dir, std::int64_t& learnerId) {
    const std::filesystem::path file = dir.filePath(QStringLiteral("course.sqlite")).toStdString();
    std::int64_t other = 0;
    {
        ProgressStore store(file);
        // The two ids are taken from the store, so the SQL below can write them into learner_id.
        learnerId = store.addLearner(QStringLiteral("Ala")).id;
        other = store.addLearner(QStringLiteral("Bob")).id;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "course");
        db.setDatabaseName(QString::fromStdString(file.string()));
        db.open();
        QSqlQuery q(db);
        q.exec("BEGIN");
        // i runs from 0 to 5999, 600 seconds apart. i % 3 == 1 goes to the other learner, and the
        // rest to learnerId. i % 3 == 2 has course '' and the rest 'pl'. For example, i = 4 is the
        // other learner's 'pl' row, i = 5 is this learner's non-course row, and i = 6 is one of
        // this learner's 2000 'pl' lessons.
        q.exec(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                   " INSERT INTO exercises (uid, finished_at, kind, dictionary, typed, errors,"
                   " elapsed_ms, speed, wpm, effective, grade, learner_id, course)"
                   " SELECT 'lesson-' || i, strftime('%Y-%m-%dT%H:%M:%fZ', '2025-01-06T08:00:00',"
                   " '+' || (i * 600) || ' seconds'), 'Kurs', '', 300, 5, 90000, 200, 40, 190,"
                   " 'dobry', CASE i % 3 WHEN 1 THEN %2 ELSE %3 END,"
                   " CASE i % 3 WHEN 2 THEN '' ELSE 'pl' END FROM n")
                   .arg(3 * courseLessonCount - 1)
                   .arg(other)
                   .arg(learnerId));
        // Crossed with every exercise, this gives 6000 × 40 = 240000 key rows. The counts vary
        // with the id and byte, so rows differ.
        q.exec(QStringLiteral(
                   "WITH RECURSIVE k(b) AS (SELECT 0 UNION ALL SELECT b + 1 FROM k WHERE b < %1)"
                   " INSERT INTO key_stats SELECT e.id, 97 + k.b, 5 + (e.id + k.b) % 20,"
                   " (e.id * k.b) % 3, 5 + (e.id + k.b) % 20, 900 + k.b * 7 FROM exercises e, k")
                   .arg(keysPerLesson - 1));
        q.exec("COMMIT");
        db.close();
    }
    QSqlDatabase::removeDatabase("course");
    return file;
}

// What the course reads to rebuild its state: every lesson of one learner's course with its keys.
void BM_ReadCourseLessons(benchmark::State& st) {
    QTemporaryDir dir;
    std::int64_t learner = 0;
    const auto file = courseHistory(dir, learner);
    // Opened once outside the loop, so only courseLessons is timed.
    const ProgressStore store(file);
    std::size_t keys = 0;
    for (auto _ : st) {
        const std::vector<StoredLesson> lessons =
            store.courseLessons(learner, QStringLiteral("pl"));
        keys = 0;
        for (const StoredLesson& lesson : lessons)
            keys += lesson.keys.size();
        // Only rows with this learner and 'pl' should come back: 2000 of them.
        if (lessons.size() != courseLessonCount)
            throw std::runtime_error("the lessons were not all read");
    }
    // 2000 lessons × 40 keys = 80000, from the last iteration.
    if (keys != courseLessonCount * keysPerLesson)
        throw std::runtime_error("the keys were not all read");
    st.counters["keys"] = double(keys);
}
BENCHMARK(BM_ReadCourseLessons)->Unit(benchmark::kMillisecond);
} // namespace

namespace {
// A history of 10,000 results of 40 keys each as the program before learners left it.
std::filesystem::path thirdSchemaHistory(const QTemporaryDir& dir) {
    const std::filesystem::path file = dir.filePath(QStringLiteral("v3.sqlite")).toStdString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "v3");
        db.setDatabaseName(QString::fromStdString(file.string()));
        db.open();
        QSqlQuery q(db);
        // migrationSteps(version) is read as an array of SQL statements ended by a null pointer.
        // Steps 1 to 3 build the older schema by hand.
        for (int version : {1, 2, 3})
            for (const char* const* step = migrationSteps(version); *step; ++step)
                q.exec(QString::fromLatin1(*step));
        // With user_version at 3, a ProgressStore opening this file finds an older schema to
        // migrate.
        q.exec("PRAGMA user_version = 3");
        q.exec("BEGIN");
        // 10000 rows 900 seconds apart. uid is set only for odd i; the CASE has no ELSE, so even
        // rows get NULL.
        q.exec(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                   " INSERT INTO exercises (uid, finished_at, kind, dictionary, typed, errors,"
                   " elapsed_ms, speed, wpm, effective, grade) SELECT CASE WHEN i % 2 = 1 THEN"
                   " 'result-' || i END, strftime('%Y-%m-%dT%H:%M:%fZ', '2019-01-07T16:00:00',"
                   " '+' || (i * 900) || ' seconds'), 'Lekcja 9', 'polski', 300, 5, 90000, 200,"
                   " 40, 190, 'dobry' FROM n")
                   .arg(historySize - 1));
        // 40 key rows for each of the 10000 exercises: 400000 rows for the migration to carry.
        q.exec(QStringLiteral(
                   "WITH RECURSIVE k(b) AS (SELECT 0 UNION ALL SELECT b + 1 FROM k WHERE b < %1)"
                   " INSERT INTO key_stats SELECT e.id, 97 + k.b, 5 + (e.id + k.b) % 20,"
                   " (e.id * k.b) % 3, 5 + (e.id + k.b) % 20, 900 + k.b * 7 FROM exercises e, k")
                   .arg(keysPerLesson - 1));
        q.exec("COMMIT");
        db.close();
    }
    QSqlDatabase::removeDatabase("v3");
    return file;
}

// Done once, when the program that knows learners first opens an older history.
void BM_MigrateThirdSchemaHistory(benchmark::State& st) {
    QTemporaryDir dir;
    const auto original = thirdSchemaHistory(dir);
    // The copy sits beside the original in the temporary directory; each iteration overwrites it.
    const auto file = std::filesystem::path(original).replace_filename("migrated.sqlite");
    for (auto _ : st) {
        st.PauseTiming();
        // The copy is untimed, so each timed open migrates a fresh third-version file rather than
        // an already migrated one.
        std::filesystem::copy_file(original, file,
                                   std::filesystem::copy_options::overwrite_existing);
        st.ResumeTiming();
        ProgressStore store(file);
        // Opening the store is what migrates. The version check confirms it reached
        // progressSchemaVersion.
        if (store.schemaVersion() != progressSchemaVersion)
            throw std::runtime_error("the history was not migrated");
    }
}
// Fixed at three iterations.
BENCHMARK(BM_MigrateThirdSchemaHistory)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
