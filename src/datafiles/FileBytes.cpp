#include "datafiles/FileBytes.h"

#include "platform/AppError.h"
#include "platform/QtPath.h"

#include <QFile>
#include <QString>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

[[noreturn]] void throwOpenError(const std::filesystem::path& path) {
    throw AppError(QStringLiteral("Nie można otworzyć pliku: ") + toQtPath(path));
}

// The open file and its size, checked as both readers need: std::nullopt for anything without a
// size.
struct SizedFile {
    FileDescriptor fd;
    std::size_t size;
};

std::optional<SizedFile> openSized(const std::filesystem::path& path) {
    // Non-blocking, so that a FIFO without a writer cannot hang the open.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        throwOpenError(path);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        return std::nullopt;
    if (S_ISDIR(st.st_mode))
        throwOpenError(path);
    if (!S_ISREG(st.st_mode) || st.st_size < 0)
        return std::nullopt;
    const auto size = static_cast<std::size_t>(st.st_size);
    if (size > maxFileBytes)
        throw AppError(QStringLiteral("Plik jest zbyt duży: ") + toQtPath(path));
    return SizedFile{std::move(fd), size};
}

// Up to n bytes; fewer at the end of the file or after a failed read.
std::size_t readSome(int fd, char* to, std::size_t n) {
    for (;;) {
        const ssize_t r = ::read(fd, to, n);
        if (r < 0 && errno == EINTR)
            continue;
        return r < 0 ? 0 : static_cast<std::size_t>(r);
    }
}
} // namespace

FileRead readFileBytes(const std::filesystem::path& path) {
    std::optional<SizedFile> file = openSized(path);
    if (!file)
        return {ByteBuffer{}, false};
    ByteBuffer bytes = ByteBuffer::allocate(file->size);
    std::size_t got = 0;
    while (got < file->size) {
        const std::size_t r = readSome(file->fd.get(), bytes.data() + got, file->size - got);
        if (r == 0)
            break; // end of file or a failed read: what arrived is used
        got += r;
    }
    bytes.shrink(got);
    return {std::move(bytes), true};
}

bool readFileBlocks(const std::filesystem::path& path,
                    const std::function<void(std::string_view block)>& consume) {
    std::optional<SizedFile> file = openSized(path);
    if (!file)
        return false;
    // Small enough to stay in the processor's cache between the read and the caller's pass.
    constexpr std::size_t blockBytes = std::size_t(256) << 10;
    const auto buffer = std::make_unique_for_overwrite<char[]>(blockBytes);
    for (std::size_t left = file->size; left > 0;) {
        const std::size_t r = readSome(file->fd.get(), buffer.get(), std::min(left, blockBytes));
        if (r == 0)
            break;
        left -= r;
        consume({buffer.get(), r});
    }
    return true;
}
