// Digits and symbols as a programmer types them, around real words: "(słowo)", "x = y;", "i += 2;".
#pragma once

#include "datafiles/ByteSet.h"

#include <string>
#include <string_view>
#include <vector>

// One token holding the focused digit or symbol and only included characters (spaces apart).
// Words are drawn from `words` (included letters only, not empty).
std::string makeCourseToken(char focus, const ByteSet& included,
                            const std::vector<std::string_view>& words);

// The patterns that can hold the focused key with the included keys: a use of each shown by
// the token maker, for the tests and the benchmark.
std::vector<std::string_view> usableTokenPatterns(char focus, const ByteSet& included);
