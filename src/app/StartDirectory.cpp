/*
 * Finds the process's working directory and ends it with one separator, so that data-file paths
 * can be built under it.
 */
#include "app/StartDirectory.h"

std::filesystem::path currentDirectory() {
    return std::filesystem::current_path();
}

std::filesystem::path withTrailingSeparator(const std::filesystem::path& dir) {
    auto text = dir.native();
    if (text.empty() || text.back() != std::filesystem::path::preferred_separator)
        text.push_back(std::filesystem::path::preferred_separator);
    return std::filesystem::path(std::move(text));
}
