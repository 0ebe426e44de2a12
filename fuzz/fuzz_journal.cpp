// libFuzzer target for the journal of results that wait for the store: a file of any bytes is
// read as a journal, then one more result is appended to it. Reading never throws or crashes;
// every record it returns writes back to a line that reads as the same record; and the appended
// result reads back whole, last, after the records read before, whatever torn line it followed.
#include "FuzzCheck.h"
#include "progress/ResultJournal.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
fs::path dir;

ResultRecord sample() {
    ResultRecord r;
    r.uid = QStringLiteral("5e1c3f8a-0d2b-4c47-9a3e-7f6b2d1c0e99");
    r.finishedAt = QDateTime(QDate(2026, 12, 12), QTime(21, 5, 9, 250), Qt::UTC);
    r.kind = QStringLiteral("Lekcja 9: ąęśżźćńłó");
    r.dictionary = QStringLiteral("polski");
    r.typed = 3;
    r.errors = 1;
    r.elapsedMs = 6000;
    r.grade = QStringLiteral("mierny");
    r.keys = {{0xB9, 0, 1, 1, 300, {{'a', 1}}}, {'k', 1, 0, 0, 0, {}}};
    return r;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
    dir = base / ("kalvo-fuzz-journal-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::atexit([] { fs::remove_all(dir); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ResultRecord added = sample();
    const fs::path file = dir / "progress.sqlite.pending";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));

    std::vector<ResultRecord> before = LockedJournal(file, LockedJournal::Open::Existing).read();
    for (const ResultRecord& r : before) {
        std::string line = journalLine(r);
        FUZZ_CHECK(!line.empty() && line.back() == '\n');
        line.pop_back();
        FUZZ_CHECK(line.find('\n') == std::string::npos);
        FUZZ_CHECK(journalRecord(line) == r);
    }

    LockedJournal(file, LockedJournal::Open::Existing).append({added});
    before.push_back(added);
    FUZZ_CHECK(LockedJournal(file, LockedJournal::Open::Existing).read() == before);
    return 0;
}
