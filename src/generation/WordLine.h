// Exercise lines of randomly drawn words.
#pragma once

#include "datafiles/WordList.h"

#include <cstddef>
#include <string>
#include <vector>

// No generated line is longer.
inline constexpr std::size_t lineLength = 60;

// One line of words drawn at random, separated by single spaces, at most maxLength long. The
// first word is the first entry that fits from a random index upwards, else downwards; then
// words are drawn until the first that does not fit. Every index is a long draw, so that any
// entry of a list of millions can come. Empty when nothing fits.
std::string makeWordLine(const WordList& words, std::size_t maxLength);
std::string makeWordLine(const std::vector<std::string>& words, std::size_t maxLength);

// count lines of at most lineLength.
std::vector<std::string> makeWordLines(const WordList& words, int count);
std::vector<std::string> makeWordLines(const std::vector<std::string>& words, int count);
