// Small readers of what the generators and readers produce, shared by their tests.
#pragma once

#include "datafiles/WordList.h"

#include <string>
#include <vector>

// A word list holding words, in order.
inline WordList listOf(const std::vector<std::string>& words) {
    WordListBuilder builder;
    for (const std::string& w : words)
        builder.add(w);
    return std::move(builder).finish();
}

// The entries of a word list as strings.
inline std::vector<std::string> entries(const WordList& list) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.size(); ++i)
        out.emplace_back(list[i]);
    return out;
}

// The words of an exercise line, split at single spaces.
inline std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (std::size_t space; (space = line.find(' ', start)) != std::string::npos; start = space + 1)
        words.push_back(line.substr(start, space - start));
    words.push_back(line.substr(start));
    return words;
}
