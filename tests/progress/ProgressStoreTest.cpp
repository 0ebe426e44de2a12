// The history file: what is recorded reads back, older files are migrated, and a file that is
// damaged, unwritable or shared with a second copy never costs a result.
#include "progress/ProgressStore.h"
#include "StoreLock.h"
#include "TempFiles.h"
#include "progress/ProgressFile.h"
#include "progress/ProgressSchema.h"

#include "platform/QtPath.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <map>
#include <random>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Parses an ISO 8601 string with Qt::ISODate; the strings used here carry no offset, so they read
// as local time, except where a test builds a UTC time itself.
QDateTime at(const char* iso) {
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// An exercise with a correct 'a', two 'ą' typed as 'a', a slow 'k' and the figures given.
struct SampleOutcome {
    // The presses are added in the constructor and then read back as 1 hit on 'a', 3 misses on the
    // key written '\xB9', and 1 hit on 'k' timed at 900 ms.
    KeyTally keys;
    ExerciseOutcome outcome;
    explicit SampleOutcome(const QString& name = QStringLiteral("Lekcja 9: ąęśżźćńłó")) {
        keys.add('a', 'a', 120);
        keys.add('\xB9', 'a', 300);
        keys.add('\xB9', 'a', 500);
        // A miss with no time: the test below expects 0 timed presses for this key, so the 300 and
        // 500 ms given with the other two misses are not counted as time either.
        keys.add('\xB9', 's', std::nullopt);
        keys.add('k', 'k', 900);
        outcome.kind = {name, QStringLiteral("polski")};
        // Five keys typed, three errors, 6000 ms; the record reads back with speed 50 (five keys
        // in six seconds is 50 a minute), wpm 10 and effective 0.
        outcome.figures = resultFigures(5, 3, 6000);
        outcome.elapsedMs = 6000;
        outcome.grade = QStringLiteral("niedostateczny");
        // The outcome points at this object's own tally, so the sample must be used where it was
        // built and must outlive every use of the outcome.
        outcome.keys = &keys;
    }
};

// Reads the whole file as raw bytes; a file that cannot be opened reads as an empty string.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every file in the folder with its bytes.
std::map<std::string, std::string> folderContents(const fs::path& folder) {
    // Keyed by file name, so comparing two snapshots catches a file added, removed or changed,
    // such as a journal or an aside copy left behind.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = readBytes(entry.path());
    return files;
}

// The file named "<name>.corrupt-…" beside file, or an empty path.
fs::path asideOf(const fs::path& file) {
    // Returns the first match in directory order, which is unspecified; the tests call it only in
    // a fresh folder with at most one aside file.
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().starts_with(file.filename().string() + ".corrupt-"))
            return entry.path();
    return {};
}

void setUserVersion(const fs::path& file, int version) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "version");
        db.setDatabaseName(toQtPath(file));
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = %1").arg(version)));
        db.close();
    }
    QSqlDatabase::removeDatabase("version");
}

// A history as the first released program wrote it, with one result.
void writeFirstSchemaFile(const fs::path& file) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "v1");
        db.setDatabaseName(toQtPath(file));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // migrationSteps(n) gives a null-terminated list of SQL statements; running only version
        // 1's list and setting user_version to 1 reproduces the first schema.
        for (const char* const* step = migrationSteps(1); *step; ++step)
            ASSERT_TRUE(q.exec(QString::fromLatin1(*step)));
        ASSERT_TRUE(q.exec("PRAGMA user_version = 1"));
        // finished_at is text with a 'Z', which the migration test expects back as 2025-01-02
        // 03:04:05 UTC.
        ASSERT_TRUE(q.exec("INSERT INTO exercises (id, finished_at, kind, typed, errors,"
                           " elapsed_ms, speed, wpm, effective, grade) VALUES (1,"
                           " '2025-01-02T03:04:05.000Z', 'Cyfry', 60, 1, 30000, 120, 24, 116,"
                           " 'mierny')"));
        // Positional values; key 49 is ASCII '1', and the migration test reads 10 hits for '1'
        // from this row.
        ASSERT_TRUE(q.exec("INSERT INTO key_stats VALUES (1, 49, 10, 1, 9, 2700)"));
        db.close();
    }
    QSqlDatabase::removeDatabase("v1");
}

// A history of the second schema with recording on, whose table of settings is overwritten.
void writeDamagedSecondSchemaFile(const fs::path& file) {
    int settingsPage = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "v2");
        db.setDatabaseName(toQtPath(file));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // Runs both versions' steps in order to build the second schema, then marks the file as
        // version 2 so opening it will migrate.
        for (int version : {1, 2})
            for (const char* const* step = migrationSteps(version); *step; ++step)
                ASSERT_TRUE(q.exec(QString::fromLatin1(*step)));
        ASSERT_TRUE(q.exec("PRAGMA user_version = 2"));
        ASSERT_TRUE(q.exec("INSERT INTO settings VALUES ('recording', 'on')"));
        // The table's root page number tells which page to overwrite; pages count from 1, so page
        // n starts at byte (n - 1) * 4096, e.g. root page 3 starts at 8192.
        ASSERT_TRUE(q.exec("SELECT rootpage FROM sqlite_master WHERE name = 'settings'"));
        ASSERT_TRUE(q.next());
        settingsPage = q.value(0).toInt();
        ASSERT_TRUE(q.exec("PRAGMA page_size"));
        ASSERT_TRUE(q.next());
        // The offset below assumes 4096-byte pages, so any other size stops the helper here.
        ASSERT_EQ(q.value(0).toInt(), 4096);
        db.close();
    }
    // The connection is closed and removed before the raw write, so SQLite holds no open handle
    // while the bytes change.
    QSqlDatabase::removeDatabase("v2");
    // Opened for input and output so the file is not truncated; only the one page is replaced, and
    // the header and the other tables stay readable.
    std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
    io.seekp(std::streamoff(settingsPage - 1) * 4096);
    io << std::string(4096, '\x5A');
}

// Files grow no longer than `bytes`, as on a full disk: a write past it fails (EFBIG) instead of
// stopping the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // The old soft and hard limits are saved so the destructor can put them back.
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Ignored before the limit is lowered: with the default action, SIGXFSZ would end the
        // process at the first write past the limit.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered; the hard limit is kept, so it can be raised again.
        const rlimit limit{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is process-wide and affects every thread and file until this runs.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
};

// Takes the right to write away, from root too, who ignores the mode, through the immutable
// attribute; gives it back when done.
class WriteProtection {
public:
    explicit WriteProtection(fs::path path) : path_(std::move(path)) {
        // Removing the mode bits is enough for a normal user; holds() then checks whether it
        // really took effect.
        fs::permissions(path_, fs::perms::owner_write | fs::perms::group_write,
                        fs::perm_options::remove);
        // The immutable flag is tried only when the mode was not enough; immutable_ records
        // success so the destructor clears only what was set.
        if (!holds())
            immutable_ = setImmutable(true);
    }
    ~WriteProtection() {
        if (immutable_)
            setImmutable(false);
        // Gives back owner write only.
        fs::permissions(path_, fs::perms::owner_write, fs::perm_options::add);
    }
    // access() asks the kernel with the real user id, so it reflects both root's bypass of the
    // mode and the immutable flag.
    bool holds() const { return ::access(path_.c_str(), W_OK) != 0; }
    WriteProtection(const WriteProtection&) = delete;
    WriteProtection& operator=(const WriteProtection&) = delete;

private:
    bool setImmutable(bool on) const {
        // Opened read-only, which is enough for the flag ioctls and also works on a folder.
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        int flags = 0;
        // The current flags are read first so that only the immutable bit changes; done stays
        // false if either ioctl fails, as without the capability to set it.
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    fs::path path_;
    bool immutable_ = false;
};

// A file the program cannot use reads as off, says why, and is left exactly as it was, with no
// journal or copy beside it.
void expectOffAndUntouched(const fs::path& file, const QString& reason) {
    // Snapshot taken before reading, so the comparison at the end shows that reading the switch
    // wrote nothing beside the file.
    const auto before = folderContents(file.parent_path());
    const RecordingSwitch recording = readRecordingSwitch(file);
    EXPECT_FALSE(recording.on);
    // The problem must name the reason, the file's path and the fixed notice text; a missing
    // problem stops the helper before it is dereferenced.
    ASSERT_TRUE(recording.problem);
    EXPECT_TRUE(recording.problem->contains(reason)) << recording.problem->toStdString();
    EXPECT_TRUE(recording.problem->contains(toQtPath(file))) << recording.problem->toStdString();
    EXPECT_TRUE(recording.problem->contains(QStringLiteral("Zapisywanie postępów jest wyłączone")))
        << recording.problem->toStdString();
    EXPECT_EQ(folderContents(file.parent_path()), before);
}
} // namespace

TEST(ProgressStore, OneExerciseAndItsKeysReadBack) {
    TempFiles dir;
    const fs::path file = dir.path("progress.sqlite");
    SampleOutcome sample;
    {
        // The store is closed at the end of the scope, so the read below goes through a fresh
        // open.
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
    // The figures from resultFigures(5, 3, 6000) come back as stored.
    EXPECT_EQ(std::tie(r.speed, r.wpm, r.effective), std::make_tuple(50, 10, 0));
    EXPECT_EQ(r.grade, QStringLiteral("niedostateczny"));

    const KeySummaries keys = store.keySummaries();
    // Summaries are indexed by the byte value of the key; an untouched key such as 'z' gives an
    // empty entry, not an error.
    const KeySummary& ogonek = keys[0xB9];
    EXPECT_EQ(std::tie(ogonek.hits, ogonek.misses, ogonek.timed, ogonek.timeMs),
              std::make_tuple(0u, 3u, 0u, std::uint64_t(0)));
    EXPECT_EQ(keys['a'].hits, 1u);
    EXPECT_EQ(keys['k'].meanMs(), 900.0);
    EXPECT_EQ(keys['z'].presses(), 0u);
    // Lists what was typed instead of the key, most often first: 'a' twice, then 's' once.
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
    // With 0 all exercises count, three 'a' hits; with 2 only the two newest by finish time, two
    // hits.
    EXPECT_EQ(store.keySummaries(0)['a'].hits, 3u);
    EXPECT_EQ(store.keySummaries(2)['a'].hits, 2u);
    // One newest exercise holds 'a' typed twice for the key.
    EXPECT_EQ(store.wrongTyped('\xB9', 1).at(0).second, 2u);
    const auto rows = store.results();
    ASSERT_EQ(rows.size(), 3u);
    // Results come back in order of finish time, not of recording.
    EXPECT_LT(rows[0].finishedAt, rows[1].finishedAt);
    EXPECT_LT(rows[1].finishedAt, rows[2].finishedAt);
}

TEST(ProgressStore, FileOfTheFirstSchemaIsMigratedWithItsResults) {
    TempFiles dir;
    const fs::path file = dir.path("old.sqlite");
    writeFirstSchemaFile(file);

    ProgressStore store(file);
    EXPECT_EQ(store.schemaVersion(), progressSchemaVersion);
    const auto rows = store.results();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].kind, QStringLiteral("Cyfry"));
    // The first schema has no dictionary, so the migrated row reads back an empty string.
    EXPECT_EQ(rows[0].dictionary, QString());
    EXPECT_EQ(rows[0].finishedAt, QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC));
    EXPECT_EQ(store.keySummaries()['1'].hits, 10u);
    // The first schema kept no record of what was typed instead, so the migrated key has none.
    EXPECT_TRUE(store.wrongTyped('1').empty());
    // The tables the second version added take new results.
    SampleOutcome sample;
    store.record(sample.outcome, at("2026-12-01T10:00:00"));
    // The new result fills the tables the migration added: 'a' and 's' for the key.
    EXPECT_EQ(store.wrongTyped('\xB9').size(), 2u);
}

TEST(ProgressStore, FileOfANewerProgramIsLeftAlone) {
    TempFiles dir;
    const fs::path file = dir.path("newer.sqlite");
    { ProgressStore store(file); }
    setUserVersion(file, 99);
    try {
        ProgressStore store(file);
        // Reached only if the constructor did not throw.
        FAIL() << "opened";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("nowsza wersja")))
            << e.message().toStdString();
    }
}

// Recording a result and both turns of the switch move a damaged file aside whole and say where.
TEST(ProgressFile, DamagedFileIsMovedAsideAndNamed) {
    // Not an SQLite file at all, so opening the store throws CorruptProgress.
    const std::string garbage(4096, '\x5A');
    const QDateTime now = at("2026-12-12T21:05:09");
    SampleOutcome sample;
    const struct {
        const char* action;
        std::function<std::optional<QString>(const fs::path&)> run;
        const char* told;
        bool on;
        std::size_t results;
    } cases[] = {
        {"record", [&](const fs::path& f) { return recordOutcome(f, sample.outcome, now); },
         ", a wynik zapisano w nowym pliku", true, 1},
        {"on", turnRecordingOn, ", a postępy będą zapisywane w nowym pliku", true, 0},
        {"off", turnRecordingOff, "", false, 0},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case, so asideOf finds only this case's copy.
        TempFiles dir;
        const fs::path file = dir.write("progress.sqlite", garbage);
        EXPECT_THROW(ProgressStore{file}, CorruptProgress);

        const std::optional<QString> message = c.run(file);
        const fs::path aside = asideOf(file);
        ASSERT_FALSE(aside.empty()) << c.action;
        // The damaged file is moved, not rewritten: its bytes are unchanged.
        EXPECT_EQ(readBytes(aside), garbage) << c.action;
        ASSERT_TRUE(message) << c.action;
        EXPECT_EQ(*message, QStringLiteral("Plik postępów był uszkodzony: przeniesiono go do ") +
                                toQtPath(aside) + QString::fromUtf8(c.told));
        EXPECT_EQ(readRecordingSwitch(file).on, c.on) << c.action;
        // Turning off leaves no new file; recording or turning on leaves a new file, holding one
        // result or none.
        EXPECT_EQ(fs::exists(file), c.on) << c.action;
        if (c.on) {
            EXPECT_EQ(ProgressStore(file).results().size(), c.results) << c.action;
        }
    }
}

TEST(ProgressFile, FilesMovedAsideInTheSameSecondAreAllKept) {
    TempFiles dir;
    const fs::path file = dir.path("progress.sqlite");
    const QDateTime now = at("2026-12-12T21:05:09");
    for (const char* bytes : {"first", "second", "third"}) {
        dir.write("progress.sqlite", bytes);
        // Each call gets the same second, so the name takes a "-2", "-3" suffix rather than
        // replacing the earlier copy; no progress.sqlite remains.
        moveAside(file, now);
    }
    EXPECT_EQ(folderContents(dir.path("")),
              (std::map<std::string, std::string>{
                  {"progress.sqlite.corrupt-20261212-210509", "first"},
                  {"progress.sqlite.corrupt-20261212-210509-2", "second"},
                  {"progress.sqlite.corrupt-20261212-210509-3", "third"}}));
}

// The history file that the learner cannot use: recording is off, the learner is told why, and
// the file stays byte for byte as it was.
TEST(ProgressFile, UnusableFileReadsAsOffWithTheReason) {
    // A fixed seed gives the same bytes on every run, so a failure repeats.
    std::mt19937 random(20261212);
    std::string randomBytes(4096, '\0');
    for (char& c : randomBytes)
        c = char(random());
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
        bool fullDisk = false;
    } cases[] = {
        {"zero bytes", [](const fs::path& f) { std::ofstream{f}; }, "jest pusty"},
        {"random bytes",
         [&](const fs::path& f) { std::ofstream(f, std::ios::binary) << randomBytes; },
         "jest uszkodzony"},
        {"a history whose pages after the first were overwritten",
         [](const fs::path& f) {
             // turnRecordingOn and recordOutcome return no message on success.
             ASSERT_FALSE(turnRecordingOn(f));
             SampleOutcome sample;
             ASSERT_FALSE(recordOutcome(f, sample.outcome, at("2026-12-01T10:00:00")));
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             // Everything after the first page is overwritten, so the header still opens as SQLite
             // but the tables are unreadable.
             io.seekp(4096);
             io << std::string(std::size_t(fs::file_size(f)) - 4096, '\x5A');
         },
         "jest uszkodzony"},
        {"a history of a newer program",
         [](const fs::path& f) {
             ASSERT_FALSE(turnRecordingOn(f));
             // One past the current version, the smallest number the program cannot read.
             setUserVersion(f, progressSchemaVersion + 1);
         },
         "zapisała nowsza wersja programu"},
        // Found by fuzzing: the migration looked up the steps of version 0 and crashed.
        {"a database of a negative schema version",
         [](const fs::path& f) {
             ASSERT_FALSE(turnRecordingOn(f));
             setUserVersion(f, -7);
         },
         "nie jest plikiem postępów"},
        {"a history of the first schema on a full disk", writeFirstSchemaFile,
         "Błąd pliku postępów", true},
        // Found by fuzzing: the migration reads only the results, took the new schema, and the
        // damage was found after it, in a file already changed.
        {"a history of an older schema damaged where the migration does not read",
         writeDamagedSecondSchemaFile, "jest uszkodzony"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFiles dir;
        const fs::path file = dir.path("progress.sqlite");
        c.make(file);
        ASSERT_TRUE(fs::exists(file));
        // Declared after make, so the file is written in full before the limit applies; it is
        // destroyed first, before dir, when the iteration ends.
        std::optional<FileSizeLimit> fullDisk;
        if (c.fullDisk)
            fullDisk.emplace(fs::file_size(file));
        expectOffAndUntouched(file, QString::fromUtf8(c.reason));
    }
}

TEST(ProgressFile, UnwritableFileOrFolderReadsAsOffWithTheReason) {
    for (const bool folderProtected : {false, true}) {
        SCOPED_TRACE(folderProtected ? "folder" : "file");
        TempFiles dir;
        const fs::path folder = dir.path("kalvo");
        const fs::path file = folder / "progress.sqlite";
        // Creates the folder and a file with recording on, so the protection has something to take
        // away.
        ASSERT_FALSE(turnRecordingOn(file));
        ASSERT_TRUE(readRecordingSwitch(file).on);
        // Protecting the folder stops a journal or a new file from being created beside the file;
        // protecting the file stops writes into it.
        WriteProtection protection(folderProtected ? folder : file);
        // When neither the mode nor the immutable flag takes effect, the case cannot be made, so
        // the test is skipped rather than failed.
        if (!protection.holds())
            GTEST_SKIP() << "no way to take the right to write away here";
        expectOffAndUntouched(file, QStringLiteral("Błąd pliku postępów"));
        // What is there can still be read.
        EXPECT_FALSE(hasHistory(file));
    }
}

// The fault that made a full disk read as "on": turning on left an empty file, which the next
// start took for a history with recording on.
TEST(ProgressFile, TurningOnWithAFullDiskLeavesNoFile) {
    TempFiles dir;
    const fs::path file = dir.path("kalvo/progress.sqlite");
    {
        // With a limit of 0, no write to any file succeeds while this is in scope.
        FileSizeLimit fullDisk(0);
        const std::optional<QString> problem = turnRecordingOn(file);
        ASSERT_TRUE(problem);
        EXPECT_TRUE(problem->startsWith(QStringLiteral("Błąd pliku postępów ") + toQtPath(file)))
            << problem->toStdString();
    }
    // The folder is created, but no file is left in it.
    EXPECT_TRUE(fs::is_empty(file.parent_path()));
    const RecordingSwitch recording = readRecordingSwitch(file);
    EXPECT_FALSE(recording.on);
    // No file reads as off with nothing to report.
    EXPECT_FALSE(recording.problem);

    // An empty file left by an older build holds no history and reading it leaves it empty;
    // turning on again takes it over.
    std::ofstream{file};
    // A zero-length file holds no history, and turning off leaves it at zero bytes.
    EXPECT_FALSE(hasHistory(file));
    EXPECT_FALSE(turnRecordingOff(file));
    EXPECT_EQ(fs::file_size(file), 0u);
    // Turning on replaces the empty file with a working one.
    EXPECT_FALSE(turnRecordingOn(file));
    EXPECT_TRUE(readRecordingSwitch(file).on);
}

TEST(ProgressFile, UnwritablePlacesGiveAMessageNotAnException) {
    TempFiles dir;
    const fs::path notAFolder = dir.write("plain-file", "x");
    fs::create_directories(dir.path("a-folder"));
    SampleOutcome sample;
    // The first path lies under a plain file, so no folder can be made; the second path is itself
    // a folder.
    for (const fs::path& file : {notAFolder / "progress.sqlite", dir.path("a-folder")}) {
        std::optional<QString> message;
        EXPECT_NO_THROW(message =
                            recordOutcome(file, sample.outcome, QDateTime::currentDateTime()));
        ASSERT_TRUE(message) << file;
        EXPECT_TRUE(message->startsWith(QStringLiteral("Nie zapisano wyniku w historii postępów.")))
            << message->toStdString();
    }
    const std::optional<QString> problem =
        turnRecordingOn(notAFolder / "kalvo" / "progress.sqlite");
    ASSERT_TRUE(problem);
    // The message names the folder that could not be created, not the file.
    EXPECT_TRUE(problem->startsWith(QStringLiteral("Nie można utworzyć folderu ") +
                                    toQtPath(notAFolder / "kalvo")))
        << problem->toStdString();
}

TEST(ProgressFile, TwoCopiesRecordingAtOnceLoseNothing) {
    TempFiles dir;
    const fs::path file = dir.path("shared.sqlite");
    ASSERT_FALSE(turnRecordingOn(file));
    constexpr int perCopy = 40;
    std::vector<std::optional<QString>> failures;
    std::mutex failuresMutex;
    // Each thread records 40 results under its own exercise name; failures are collected under the
    // mutex and reported from the main thread after both threads join.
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
    // No result may be lost to the other copy holding the file: 2 * 40 rows, and one 'a' hit each,
    // so 80 hits.
    EXPECT_EQ(rows.size(), std::size_t(2 * perCopy));
    EXPECT_EQ(ProgressStore(file).keySummaries()['a'].hits, unsigned(2 * perCopy));
}

TEST(ProgressFile, TheSwitchLivesInTheFile) {
    TempFiles dir;
    const fs::path file = dir.path("kalvo/progress.sqlite");
    // A file that does not exist reads as off without a problem.
    EXPECT_FALSE(readRecordingSwitch(file).on);
    EXPECT_FALSE(readRecordingSwitch(file).problem);
    // Turning off with no file creates nothing, not even the folder.
    EXPECT_FALSE(turnRecordingOff(file));
    EXPECT_FALSE(fs::exists(file.parent_path()));
    EXPECT_FALSE(hasHistory(file));

    EXPECT_FALSE(turnRecordingOn(file));
    EXPECT_TRUE(readRecordingSwitch(file).on);
    SampleOutcome sample;
    ASSERT_FALSE(recordOutcome(file, sample.outcome, QDateTime::currentDateTime()));
    EXPECT_TRUE(hasHistory(file));

    // Off keeps the history.
    EXPECT_FALSE(turnRecordingOff(file));
    EXPECT_FALSE(readRecordingSwitch(file).on);
    EXPECT_FALSE(readRecordingSwitch(file).problem);
    EXPECT_TRUE(hasHistory(file));
    EXPECT_FALSE(turnRecordingOn(file));
    EXPECT_TRUE(readRecordingSwitch(file).on);
    EXPECT_EQ(ProgressStore(file).results().size(), 1u);
    // Reading the switch, which tries a write, leaves no trace.
    EXPECT_EQ(folderContents(file.parent_path()).size(), 1u);

    // After deleting, the switch reads as off again.
    deleteProgress(file);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(readRecordingSwitch(file).on);
}

// Another program in the middle of writing is no reason to turn recording off.
TEST(ProgressFile, AFileAnotherProgramWritesToStaysOn) {
    TempFiles dir;
    const fs::path file = dir.path("progress.sqlite");
    ASSERT_FALSE(turnRecordingOn(file));
    // Holds the file under an IMMEDIATE transaction, a write lock, for the whole test.
    StoreLock other(file, std::chrono::seconds(60), "IMMEDIATE");
    ASSERT_TRUE(other.held());
    // Reading the switch while another connection holds the write lock must neither fail nor
    // report a problem.
    const RecordingSwitch recording = readRecordingSwitch(file);
    EXPECT_TRUE(recording.on);
    // The message is streamed only on failure, so the problem is dereferenced only when it exists.
    EXPECT_FALSE(recording.problem) << recording.problem->toStdString();
}
