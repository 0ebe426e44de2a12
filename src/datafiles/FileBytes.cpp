#include "datafiles/FileBytes.h"

#include "platform/AppError.h"

#include <QFile>
#include <QString>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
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

QString displayName(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

[[noreturn]] void throwOpenError(const std::filesystem::path& path) {
    throw AppError(QStringLiteral("Nie można otworzyć pliku: ") + displayName(path));
}

FileRead noSize() {
    return {ByteBuffer{}, false};
}
} // namespace

FileRead readFileBytes(const std::filesystem::path& path) {
    // Non-blocking, so that a FIFO without a writer cannot hang the open.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        throwOpenError(path);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        return noSize();
    if (S_ISDIR(st.st_mode))
        throwOpenError(path);
    if (!S_ISREG(st.st_mode) || st.st_size < 0)
        return noSize();
    const auto size = static_cast<std::size_t>(st.st_size);
    if (size > maxFileBytes)
        throw AppError(QStringLiteral("Plik jest zbyt duży: ") + displayName(path));

    ByteBuffer bytes = ByteBuffer::allocate(size);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t r = ::read(fd.get(), bytes.data() + got, size - got);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break; // end of file or a failed read: what arrived is used
        got += static_cast<std::size_t>(r);
    }
    bytes.shrink(got);
    return {std::move(bytes), true};
}
