#include "datafiles/DataFileReader.h"

#include "datafiles/DataLines.h"
#include "datafiles/FileBytes.h"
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

std::string readTextFile(const std::filesystem::path& path) {
    ByteBuffer bytes = readOrReport(path);
    std::size_t n = utf8ToCp1250InPlace(bytes.data(), bytes.size());
    n = flattenText(bytes.data(), n);
    if (n == 0)
        return {};
    return std::string(bytes.data(), n);
}
