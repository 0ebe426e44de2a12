// One exercise start's own work, as the menu runs it, on a dictionary: read, filter and six
// lines for lesson 1, or read and twelve lines for random words. Prints the time and the peak
// resident memory before and after.
#include "ProcStatus.h"
#include "datafiles/DataFileReader.h"
#include "generation/WordFilter.h"
#include "generation/WordLine.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    const bool lesson = argc == 3 && std::strcmp(argv[1], "lesson1") == 0;
    const bool random = argc == 3 && std::strcmp(argv[1], "random") == 0;
    if (!lesson && !random) {
        std::fprintf(stderr, "usage: %s lesson1|random FILE\n", argv[0]);
        return 2;
    }
    const long startKb = statusKb("VmHWM:");
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::string> lines = lesson
                                               ? makeWordLines(filterWords("dferjkui", argv[2]), 6)
                                               : makeWordLines(readDataFile(argv[2]).value, 12);
    const auto end = std::chrono::steady_clock::now();
    std::printf("lines %zu\nfirst %s\nstart_ms %.1f\nstart_rss_kb %ld\npeak_rss_kb %ld\n",
                lines.size(), lines.empty() ? "" : lines[0].c_str(),
                std::chrono::duration<double, std::milli>(end - start).count(), startKb,
                statusKb("VmHWM:"));
    return 0;
}
