#include "datafiles/DataFileReader.h"

#include "datafiles/DataLines.h"
#include "datafiles/FileBytes.h"
#include "datafiles/Utf8Text.h"

WordList readDataFile(const std::filesystem::path& path) {
    return splitDataLines(readFileBytes(path));
}

std::string readTextFile(const std::filesystem::path& path) {
    ByteBuffer bytes = readFileBytes(path);
    std::size_t n = utf8ToCp1250InPlace(bytes.data(), bytes.size());
    n = flattenText(bytes.data(), n);
    if (n == 0)
        return {};
    return std::string(bytes.data(), n);
}
