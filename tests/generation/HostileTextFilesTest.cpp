// Files no one should pick as an exercise text: each gives its message or a plain exercise,
// never a crash, a hang or a read without bound.
#include "ExerciseFixture.h"
#include "TempFiles.h"

#include "datafiles/FileBytes.h"
#include "generation/TextFileExercise.h"

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Caption expected on the text-file command's own boxes; the read-error box uses "Error".
const char* const title = "Kalvo 1.3";
const char* const cannotOpen = "Nie można otworzyć pliku: %1.";
const char* const tooLarge = "Plik jest zbyt duży: %1.";
const char* const noText = "Ćwiczenie nie zawiera tekstu.";
const char* const readError = "Błąd odczytu pliku!";

struct Box {
    const char* text; // UTF-8; %1 stands for the file's path
    const char* caption;
};

// One case of the table: how to make the file, the boxes expected in order, and, only when no box
// is expected, the first line, the line count and the last line.
struct HostileFile {
    const char* what;
    std::function<fs::path(const TempFiles&)> make;
    std::vector<Box> boxes;     // shown in order; none when the exercise starts
    std::string firstLine = {}; // Windows-1250
    std::size_t lineCount = 0;
    std::string lastLine = {};
    bool needsPermissions = false; // root reads a file whatever its mode
};

// gtest prints a failing case by its description instead of dumping its fields.
void PrintTo(const HostileFile& f, std::ostream* os) {
    *os << f.what;
}

fs::path written(const TempFiles& files, std::string_view bytes) {
    return files.write("text.txt", bytes);
}

// A file that reads as size bytes of zeros and takes no disk.
fs::path sparse(const TempFiles& files, std::size_t size) {
    const fs::path p = files.path("sparse.txt");
    // ftruncate extends the new file to size bytes without writing them; failing to create or
    // extend it throws, ending the case.
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || ::ftruncate(fd, off_t(size)) != 0)
        throw std::runtime_error("cannot make " + p.string());
    ::close(fd);
    return p;
}

std::string byteRun(int first, int last) {
    std::string bytes;
    for (int b = first; b <= last; ++b)
        bytes.push_back(char(b));
    return bytes;
}

std::string pngHeadAndEveryByte() {
    // byteRun starts at 1, since a NUL would end the text.
    return std::string("\x89PNG\r\n\x1A\n", 8) + byteRun(1, 255);
}

// 5 << 20 is 5,242,880 bytes; cut every 60 that makes 87,382 lines, the last of 5,242,880 % 60 =
// 20 characters.
const std::string fiveMiBOfA(std::size_t(5) << 20, 'a');

const HostileFile hostileFiles[] = {
    {"binary file without NUL: its bytes as they are, line ends as spaces",
     [](const TempFiles& f) { return written(f, pngHeadAndEveryByte()); },
     {},
     "\x89PNG  \x1A \x01\x02\x03\x04\x05\x06\x07\x08  \x0B\x0C \x0E\x0F\x10\x11\x12\x13\x14\x15"
     "\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F",
     5,
     byteRun(0xD5, 0xFF)},
    {"file over the size cap is refused unread",
     [](const TempFiles& f) { return sparse(f, maxFileBytes + 1); },
     {{tooLarge, title}}},
    {"FIFO without a writer",
     [](const TempFiles& f) {
         const fs::path p = f.path("fifo");
         if (::mkfifo(p.c_str(), 0600) != 0)
             throw std::runtime_error("cannot make " + p.string());
         return p;
     },
     {{readError, "Error"}, {noText, title}}},
    {"directory",
     [](const TempFiles& f) {
         const fs::path p = f.path("folder");
         fs::create_directory(p);
         return p;
     },
     {{cannotOpen, title}}},
    {"/dev/zero",
     [](const TempFiles&) { return fs::path("/dev/zero"); },
     {{readError, "Error"}, {noText, title}}},
    {"unreadable file",
     [](const TempFiles& f) {
         const fs::path p = written(f, "abc");
         // With every permission removed only root can open it, hence needsPermissions.
         fs::permissions(p, fs::perms::none);
         return p;
     },
     {{cannotOpen, title}},
     {},
     0,
     {},
     true},
    {"invalid UTF-8 among Polish letters: one ? per stray byte",
     [](const TempFiles& f) {
         return written(f, "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xFF\xC0\x80 g\xC4\x99\xC5\x9B"
                           "l\xC4\x85 \xC5");
     },
     {},
     "Za\xBF\xF3\xB3\xE6 ??? g\xEA\x9Cl\xB9",
     2,
     "?"},
    {"UTF-16 with a byte-order mark, a lone surrogate and an odd last byte",
     [](const TempFiles& f) {
         return written(
             f, std::string("\xFF\xFEZ\0\x7C\x01\xF3\0\x42\x01\x07\x01 \0\x00\xD8k\0!", 19));
     },
     {},
     "Z\xBF\xF3\xB3\xE6",
     2,
     "?k?"},
    {"one 5 MiB line without a space is cut every 60 characters",
     [](const TempFiles& f) { return written(f, fiveMiBOfA); },
     {},
     std::string(60, 'a'),
     (fiveMiBOfA.size() + 59) / 60,
     std::string(fiveMiBOfA.size() % 60, 'a')},
    {"only blanks: the spaces they become, less the last, are the exercise",
     [](const TempFiles& f) { return written(f, " \t\r\n  \r\r\n\t\t \n"); },
     {},
     std::string(12, ' '),
     1,
     std::string(12, ' ')},
    {"NUL bytes end the text",
     [](const TempFiles& f) {
         // The explicit length 8 keeps the embedded NULs; the text stops at the first, leaving
         // "abc".
         return written(f, {"abc\0def\0", 8});
     },
     {},
     "abc",
     1,
     "abc"},
    {"NUL as the first byte",
     [](const TempFiles& f) {
         // A NUL first leaves no text at all, so the no-text box is the only result.
         return written(f, {"\0abc", 4});
     },
     {{noText, title}}},
};

// A read that never returns ends the program with SIGALRM instead of hanging the run.
class HostileTextFile : public ExerciseFixture, public ::testing::WithParamInterface<HostileFile> {
protected:
    // alarm(60) bounds the case: if a read blocks, SIGALRM's default action ends the process
    // instead of hanging the run; TearDown cancels it.
    void SetUp() override {
        ExerciseFixture::SetUp();
        ::alarm(60);
    }
    void TearDown() override {
        ::alarm(0);
        ExerciseFixture::TearDown();
    }
};

long peakResidentKiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is the peak resident size, in KiB on Linux; a peak never falls, so a rise after
    // the command is growth caused by it.
    return usage.ru_maxrss;
}

TEST_P(HostileTextFile, GivesItsMessageOrAPlainExercise) {
    const HostileFile& c = GetParam();
    // Root opens the file whatever its mode, so the unreadable case is skipped.
    if (c.needsPermissions && ::geteuid() == 0)
        GTEST_SKIP() << "root reads a file whatever its permissions";
    TempFiles files;
    const fs::path path = c.make(files);
    const long peakBefore = peakResidentKiB();

    guard([&] { startTextFileExercise(path); });

    // Nothing near the file's size was held: a 256 MiB read would show here.
    EXPECT_LT(peakResidentKiB() - peakBefore, 64 * 1024);
    ASSERT_EQ(shownBoxes().size(), c.boxes.size());
    for (std::size_t i = 0; i < c.boxes.size(); ++i) {
        std::string text = c.boxes[i].text;
        if (const auto at = text.find("%1"); at != std::string::npos)
            text.replace(at, 2, path.string());
        EXPECT_EQ(shownBoxes()[i].text.toStdString(), text);
        EXPECT_EQ(shownBoxes()[i].caption.toStdString(), c.boxes[i].caption);
        // Every expected box uses the stop icon.
        EXPECT_EQ(shownBoxes()[i].flags, MB_ICONSTOP);
    }
    // A case that shows boxes must leave no exercise; its line fields are not checked.
    if (!c.boxes.empty()) {
        EXPECT_FALSE(state.running.currentView);
        return;
    }
    ASSERT_TRUE(state.running.currentView);
    ASSERT_TRUE(state.running.restartLines);
    const ModelLines& lines = *state.running.restartLines;
    ASSERT_EQ(lines.size(), c.lineCount);
    EXPECT_EQ(lines[0], c.firstLine);
    EXPECT_EQ(lines[lines.size() - 1], c.lastLine);
    EXPECT_EQ(state.running.keyboard->litChar, c.firstLine.substr(0, 1));
    EXPECT_TRUE(state.running.paused);
    for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_LE(lines[i].size(), 60u) << "line " << i;
}

// Runs the test once for each entry of hostileFiles.
INSTANTIATE_TEST_SUITE_P(Files, HostileTextFile, ::testing::ValuesIn(hostileFiles));
} // namespace
