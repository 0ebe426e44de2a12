#include "datafiles/DataFileReader.h"

#include "datafiles/DataLines.h"
#include "datafiles/FileBytes.h"
#include "datafiles/Utf16Text.h"
#include "datafiles/Utf8Text.h"
#include "platform/MessageBox.h"

#include <utility>

namespace {
ByteBuffer readOrReport(const std::filesystem::path& path) {
    FileRead file = readFileBytes(path);
    if (!file.hasSize)
        messageBox(QStringLiteral("Błąd odczytu pliku!"), QStringLiteral("Error"), MB_ICONSTOP);
    return std::move(file.bytes);
}
} // namespace

WordList readDataFile(const std::filesystem::path& path) {
    return splitDataLines(readOrReport(path));
}

ByteBuffer readTextFileBuffer(const std::filesystem::path& path) {
    ByteBuffer bytes = readOrReport(path);
    std::size_t n = startsWithUtf16ByteOrderMark(bytes.data(), bytes.size())
                        ? utf16ToCp1250InPlace(bytes.data(), bytes.size())
                        : utf8ToCp1250InPlace(bytes.data(), bytes.size());
    n = flattenText(bytes.data(), n);
    bytes.shrink(n);
    return bytes;
}

std::string readTextFile(const std::filesystem::path& path) {
    const ByteBuffer bytes = readTextFileBuffer(path);
    if (bytes.size() == 0)
        return {};
    return std::string(bytes.data(), bytes.size());
}
