/*
 * Reads every file into one byte buffer, attaching the unreadable-file notice when the read
 * reports no size, then either splits it into data lines or converts and flattens it into one text
 * line.
 */
#include "datafiles/DataFileReader.h"

#include "datafiles/DataLines.h"
#include "datafiles/FileBytes.h"
#include "datafiles/Utf16Text.h"
#include "datafiles/Utf8Text.h"

#include <utility>

Notice unreadableFileNotice() {
    return {QStringLiteral("Błąd odczytu pliku!"), QStringLiteral("Error"), NoticeIcon::Stop};
}

namespace {
FileContents<ByteBuffer> readOrNotice(const std::filesystem::path& path) {
    FileRead file = readFileBytes(path);
    FileContents<ByteBuffer> read{std::move(file.bytes), {}};
    if (!file.hasSize)
        read.notice = unreadableFileNotice();
    return read;
}
} // namespace

FileContents<WordList> readDataFile(const std::filesystem::path& path) {
    FileContents<ByteBuffer> read = readOrNotice(path);
    return {splitDataLines(std::move(read.value)), std::move(read.notice)};
}

FileContents<ByteBuffer> readTextFileBuffer(const std::filesystem::path& path) {
    FileContents<ByteBuffer> read = readOrNotice(path);
    ByteBuffer& bytes = read.value;
    // Conversion works in place and returns the new length, which flattenText then cuts at the
    // first NUL; only after both is the buffer shrunk to n.
    std::size_t n = startsWithUtf16ByteOrderMark(bytes.data(), bytes.size())
                        ? utf16ToCp1250InPlace(bytes.data(), bytes.size())
                        : utf8ToCp1250InPlace(bytes.data(), bytes.size());
    n = flattenText(bytes.data(), n);
    bytes.shrink(n);
    return read;
}

FileContents<std::string> readTextFile(const std::filesystem::path& path) {
    FileContents<ByteBuffer> read = readTextFileBuffer(path);
    const ByteBuffer& bytes = read.value;
    // A zero-size ByteBuffer holds no block, so the empty string is built without its data
    // pointer.
    return {bytes.size() == 0 ? std::string() : std::string(bytes.data(), bytes.size()),
            std::move(read.notice)};
}
