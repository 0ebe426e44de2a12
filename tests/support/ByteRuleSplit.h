// The data-file line rule applied one byte at a time: the reference the fast splitter is
// checked against, by the tests and the fuzz target.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline std::vector<std::string> splitByteByByte(std::string_view b) {
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < b.size()) {
        std::string line;
        for (; i < b.size() && b[i] != '\r' && b[i] != '\n'; ++i)
            if (b[i] != '\0')
                line += b[i];
        while (i < b.size() && (b[i] == '\r' || b[i] == '\n' || b[i] == ' ' || b[i] == '\t'))
            ++i;
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}
