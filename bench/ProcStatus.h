// Figures of this process from /proc/self/status, in kB (VmRSS, VmHWM), for the benchmark
// drivers that report their own memory.
#pragma once

#include <cstring>
#include <fstream>
#include <string>

inline long statusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::strlen(field)));
    return -1;
}
