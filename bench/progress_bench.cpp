// The cost of recording progress: one keystroke counted, one finished exercise written, and the
// history read back, with a history of 10,000 exercises.
#include "progress/ProgressStore.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int historySize = 10000;

// A line of a lesson typed with a few errors, as one exercise's per-key counts.
struct TypedLesson {
    KeyTally keys;
    ExerciseOutcome outcome;
    TypedLesson() {
        const std::string text = "d\xB3ugi \xBF\xF3\xB3w \x9Cpi pod li\x9C\x63iem, kt\xF3ry "
                                 "spad\xB3 z d\xEA\x62u w jesieni";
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
    const std::filesystem::path file =
        dir.filePath(QStringLiteral("progress.sqlite")).toStdString();
    {
        ProgressStore store(file);
        const TypedLesson lesson;
        store.record(lesson.outcome, QDateTime::currentDateTime().addDays(-500));
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "fill");
        db.setDatabaseName(QString::fromStdString(file.string()));
        db.open();
        QSqlQuery q(db);
        q.exec("BEGIN");
        q.exec(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                   " INSERT INTO exercises (finished_at, kind, dictionary, typed, errors,"
                   " elapsed_ms, speed, wpm, effective, grade) SELECT strftime('%Y-%m-%dT%H:%M:"
                   "%fZ', finished_at, '+' || i || ' hours'), kind, dictionary, typed, errors,"
                   " elapsed_ms, speed, wpm, effective, grade FROM exercises, n WHERE id = 1")
                   .arg(historySize - 1));
        q.exec("INSERT INTO key_stats SELECT e.id, k.byte, k.hits, k.misses, k.timed, k.time_ms"
               " FROM exercises e, key_stats k WHERE e.id > 1 AND k.exercise_id = 1");
        q.exec("INSERT INTO wrong_keys SELECT e.id, w.byte, w.typed_byte, w.count"
               " FROM exercises e, wrong_keys w WHERE e.id > 1 AND w.exercise_id = 1");
        q.exec("COMMIT");
        db.close();
    }
    QSqlDatabase::removeDatabase("fill");
    if (ProgressStore(file).exerciseCount() != historySize)
        throw std::runtime_error("the history was not filled");
    return file;
}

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
} // namespace
