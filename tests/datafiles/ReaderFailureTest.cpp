/*
 * Runs every data-file reader through the same failing inputs and checks each one either raises an
 * AppError with the expected message or returns the expected notice with nothing read. The readers
 * table wraps each reader in a lambda that checks the content is empty and hands back the notice,
 * and the ReaderFailure fixture runs every test once per entry. The fixture counts open
 * descriptors in SetUp and again in TearDown, so a reader that fails without closing its file
 * fails the test. The inputs are missing paths, a folder, a socket, a FIFO guarded by a watchdog
 * thread, a device, and a sparse file one byte over the size limit. Two plain tests check the byte
 * reader's report of a sizeless file and a file exactly at the limit.
 */
#include "TempFiles.h"

#include "NoticePrint.h"
#include "datafiles/DataFileReader.h"
#include "datafiles/FileBytes.h"
#include "datafiles/MatchingLines.h"
#include "platform/AppError.h"

#include <QFile>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <ostream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {
// Reads the file, checks that nothing was read, and gives the reader's notice.
using Reader = std::function<std::optional<Notice>(const std::filesystem::path&)>;

// The name is used both for printing the parameter and as the instance's name in the test list.
struct ReaderCase {
    const char* name;
    Reader read;
};
// Without this overload, gtest would print the case as raw bytes, function object included.
void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.name;
}

// Generic over the content type, so one helper serves every reader; a non-empty value fails the
// test, but the notice is still returned for the caller to compare.
template <class T>
std::optional<Notice> nothingRead(FileContents<T> read) {
    EXPECT_EQ(read.value.size(), 0u);
    return read.notice;
}

const ReaderCase readers[] = {
    {"readDataFile", [](const auto& p) { return nothingRead(readDataFile(p)); }},
    {"readTextFile", [](const auto& p) { return nothingRead(readTextFile(p)); }},
    {"readTextFileBuffer", [](const auto& p) { return nothingRead(readTextFileBuffer(p)); }},
    {"readDataFileMatching",
     [](const auto& p) { return nothingRead(readDataFileMatching(p, ByteSet("abc"))); }},
};

// Any exception other than AppError propagates and fails the test; a reader that returns normally
// yields the "(no error)" text, so the mismatch shows readably.
QString messageOf(const Reader& read, const std::filesystem::path& path) {
    try {
        read(path);
    } catch (const AppError& e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}

// Builds the path text from its native bytes the way Qt decodes file names, for comparing with the
// path quoted in the message.
QString shown(const std::filesystem::path& p) {
    return QFile::decodeName(QByteArray::fromStdString(p.native()));
}

class ReaderFailure : public ::testing::TestWithParam<ReaderCase> {
protected:
    // Taken before the test opens anything of its own, so the count in TearDown must match it
    // exactly.
    void SetUp() override { descriptors = openDescriptorCount(); }
    void TearDown() override { EXPECT_EQ(openDescriptorCount(), descriptors) << "file left open"; }

    const Reader& read() const { return GetParam().read; }
    TempFiles files;
    int descriptors = 0;
};

// The message must quote the path exactly as given: the non-ASCII name keeps its bytes, and
// "relative/../missing" is not normalised.
TEST_P(ReaderFailure, MissingFileRaisesOpenErrorWithThePathAsGiven) {
    for (const std::filesystem::path& p :
         {files.path("missing"), files.path("za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87.txt"),
          std::filesystem::path("relative/../missing")}) {
        EXPECT_EQ(messageOf(read(), p), QStringLiteral("Nie można otworzyć pliku: ") +
                                            QString::fromStdString(p.native()));
    }
}

// The folder is the temporary directory itself; the socket is a real socket file made by bind, and
// both must be refused at open.
TEST_P(ReaderFailure, FolderOrSocketCannotBeOpened) {
    const auto sockPath = files.path("sock");
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // sun_path is a fixed array; strictly less leaves room for the terminating zero, which the
    // zeroed addr already supplies after the copy.
    ASSERT_LT(sockPath.native().size(), sizeof addr.sun_path);
    std::copy(sockPath.native().begin(), sockPath.native().end(), addr.sun_path);
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

    for (const auto& p : {files.path(""), sockPath})
        EXPECT_EQ(messageOf(read(), p), QStringLiteral("Nie można otworzyć pliku: ") + shown(p));
    ::close(s);
}

// A FIFO without a writer must neither hang the open nor the read.
TEST_P(ReaderFailure, FifoHasNoSize) {
    // Opening a FIFO for reading normally blocks until a writer appears, so a reader that opens it
    // plainly would hang here.
    const auto fifo = files.path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::mutex m;
    std::condition_variable cv;
    bool done = false, rescued = false;
    // Should the reader block, a writer opening the FIFO lets it go, and the test fails.
    std::thread watchdog([&] {
        std::unique_lock lock(m);
        // The predicate covers a notify that came before the wait began; the wait times out only
        // if the read never returned.
        if (!cv.wait_for(lock, std::chrono::seconds(10), [&] { return done; })) {
            rescued = true;
            // Opening the write end lets a blocked open return, and closing it at once gives the
            // reader end of file, so the test ends with rescued set instead of hanging.
            const int w = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (w >= 0)
                ::close(w);
        }
    });
    const std::optional<Notice> notice = read()(fifo);
    {
        // done is set under the lock so the watchdog's predicate cannot miss it between its check
        // and its wait.
        std::lock_guard lock(m);
        done = true;
    }
    cv.notify_one();
    // Joined before rescued is read, so the watchdog's write is complete and visible.
    watchdog.join();
    EXPECT_FALSE(rescued);
    EXPECT_EQ(notice, unreadableFile());
}

// /dev/zero never ends, so a reader that ignored the missing size would read forever; every reader
// must instead give the unreadable-file notice without raising.
TEST_P(ReaderFailure, DeviceHasNoSize) {
    EXPECT_EQ(read()("/dev/zero"), unreadableFile());
}

// VmHWM is the process's peak resident size in kB; "VmHWM:" is six characters, and stol skips the
// spaces after it and stops at " kB". Gives -1 if the line is absent.
long peakResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// Writing "5" to clear_refs resets the peak resident size; if the kernel refuses it, the stream
// fails and the memory check is skipped.
bool resetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
}

// The file is one byte over 256 MiB; the limit test below uses exactly 256 MiB, so the boundary is
// inclusive.
TEST_P(ReaderFailure, FileOverTheLimitIsRefusedUnread) {
    const auto big = files.path("big");
    {
        const int fd = ::open(big.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        // Sparse: costs no disk, and reading it would still cost 256 MiB of memory.
        ASSERT_EQ(::ftruncate(fd, (off_t(256) << 20) + 1), 0);
        ::close(fd);
    }
    const bool peakKnown = resetPeakResident();
    const long peakBefore = peakResidentKb();
    EXPECT_EQ(messageOf(read(), big), QStringLiteral("Plik jest zbyt duży: ") + shown(big));
    if (peakKnown) {
        // The limit is in kB, so peak growth must stay under 64 MiB, a quarter of what reading the
        // file would cost.
        EXPECT_LT(peakResidentKb() - peakBefore, 64 * 1024) << "the file was read";
    }
}

// Names each instance after its reader, e.g. FifoHasNoSize/readTextFile.
INSTANTIATE_TEST_SUITE_P(Readers, ReaderFailure, ::testing::ValuesIn(readers),
                         [](const auto& info) { return std::string(info.param.name); });

// The notice is the readers' to give: the byte reader only says what it found.
TEST(ReadFileBytes, ReportsAFileWithoutSize) {
    TempFiles files;
    // The byte reader neither raises nor gives a notice for a device: it only reports hasSize
    // false with no bytes.
    const FileRead device = readFileBytes("/dev/zero");
    EXPECT_FALSE(device.hasSize);
    EXPECT_EQ(device.bytes.size(), 0u);
    const FileRead file = readFileBytes(files.write("plain", "ab"));
    EXPECT_TRUE(file.hasSize);
    EXPECT_EQ(std::string(file.bytes.data(), file.bytes.size()), "ab");
}

TEST(ReadTextFile, FileAtTheLimitIsRead) {
    TempFiles files;
    const auto p = files.write("limit", "abc\r\n");
    // Extends the five written bytes with zero fill to exactly the limit, which must still be read
    // rather than refused.
    ASSERT_EQ(::truncate(p.c_str(), off_t(256) << 20), 0);
    const FileContents<std::string> read = readTextFile(p);
    // By this expectation, CR and LF each come back as a space and nothing of the zero fill
    // appears.
    EXPECT_EQ(read.value, "abc  ");
    EXPECT_EQ(read.notice, std::nullopt);
}
} // namespace
