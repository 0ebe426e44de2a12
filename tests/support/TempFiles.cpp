/*
 * Writes the given bytes unchanged to a named file in the object's temporary folder, and counts
 * this process's open descriptors by listing the entries of /proc/self/fd.
 */
#include "TempFiles.h"

#include <fstream>
#include <stdexcept>

std::filesystem::path TempFiles::write(const std::string& name, std::string_view bytes) const {
    const auto p = path(name);
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + p.string());
    return p;
}

int openDescriptorCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}
