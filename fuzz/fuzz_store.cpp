// libFuzzer target for opening the history: a file of any bytes is read as the recording switch at
// start-up, then a finished exercise is recorded into it. Reading refuses the file with a message
// and leaves it byte for byte as it was, or takes it (migrated to the current schema); recording
// never throws, and the input is never lost: it stays in place with every result it had, or it
// is moved aside whole.
#include "FuzzCheck.h"
#include "platform/QtPath.h"
#include "progress/ProgressFile.h"
#include "progress/ProgressStore.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
fs::path dir;

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.push_back(entry.path());
    return files;
}

// The results the file holds, when it can be read as a history.
std::optional<std::size_t> resultCount(const fs::path& file) {
    try {
        return ProgressStore(file, EmptyFile::Refuse).results().size();
    } catch (const AppError&) {
        return std::nullopt;
    }
}

// An exercise with a few keys, one of them missed.
struct Outcome {
    KeyTally keys;
    ExerciseOutcome outcome;
    Outcome() {
        keys.add('a', 'a', 120);
        keys.add('\xB9', 'a', 300);
        keys.add('k', 'k', std::nullopt);
        outcome.kind = {QStringLiteral("Lekcja 9: ąęśżźćńłó"), QStringLiteral("polski")};
        outcome.figures.typed = 3;
        outcome.figures.errors = 1;
        outcome.elapsedMs = 6000;
        outcome.grade = QStringLiteral("mierny");
        outcome.keys = &keys;
    }
};

// SQLite's complaints about damaged pages go to Qt's log; thousands of them say nothing.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv); // the SQL driver is a plugin
    qInstallMessageHandler(quiet);
    const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
    dir = base / ("kalvo-fuzz-store-" + std::to_string(getpid()));
    std::atexit([] { fs::remove_all(dir); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Outcome sample;
    const std::string input(reinterpret_cast<const char*>(data), size);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "progress.sqlite";
    std::ofstream(file, std::ios::binary) << input;

    // Start-up.
    const RecordingSwitch recording = readRecordingSwitch(file);
    if (recording.problem) {
        FUZZ_CHECK(!recording.on);
        FUZZ_CHECK(recording.problem->contains(toQtPath(file)));
        FUZZ_CHECK(bytesOf(file) == input);
        FUZZ_CHECK(filesIn(dir).size() == 1);
    } else {
        FUZZ_CHECK(ProgressStore(file).schemaVersion() == progressSchemaVersion);
    }
    const std::string afterStart = bytesOf(file);
    const std::optional<std::size_t> before = resultCount(file);

    // A finished exercise; a damaged file goes aside whole.
    const QDateTime now(QDate(2026, 12, 12), QTime(21, 5, 9));
    const std::optional<QString> failure = recordOutcome(file, sample.outcome, now);
    fs::path aside = file;
    aside += ".corrupt-20261212-210509";
    if (fs::exists(aside)) {
        FUZZ_CHECK(bytesOf(aside) == afterStart);
        FUZZ_CHECK(failure && failure->contains(toQtPath(aside)));
    } else {
        // A partly damaged file may take a result and still fail where its history is read
        // (SQLite checks only the pages it visits): what could be read before still can.
        FUZZ_CHECK(fs::exists(file));
        const std::optional<std::size_t> after = resultCount(file);
        if (before) {
            FUZZ_CHECK(after.has_value());
            FUZZ_CHECK(*after == *before + (failure ? 0 : 1));
        }
    }
    return 0;
}
