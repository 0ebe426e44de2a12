/*
 * Reads the dictionary and keeps only entries whose bytes all lie in the allowed set; read
 * failures go through reported.
 */
#include "generation/WordFilter.h"

#include "datafiles/MatchingLines.h"
#include "exercise/Notices.h"

WordList filterWords(std::string_view allowed, const std::filesystem::path& dictionary) {
    return reported(readDataFileMatching(dictionary, ByteSet(allowed)));
}
