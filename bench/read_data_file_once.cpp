// Reads a data file once and prints its entry count, wall time and peak resident memory.
#include "ProcStatus.h"
#include "datafiles/DataFileReader.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    const long startKb = statusKb("VmHWM:");
    const auto start = std::chrono::steady_clock::now();
    const WordList list = readDataFile(argv[1]).value;
    const auto end = std::chrono::steady_clock::now();
    std::printf("entries %zu\nread_ms %.1f\nstart_rss_kb %ld\npeak_rss_kb %ld\n", list.size(),
                std::chrono::duration<double, std::milli>(end - start).count(), startKb,
                statusKb("VmHWM:"));
    return 0;
}
