#include "generation/WordFilter.h"

#include "datafiles/MatchingLines.h"

WordList filterWords(std::string_view allowed, const std::filesystem::path& dictionary) {
    return readDataFileMatching(dictionary, ByteSet(allowed));
}
