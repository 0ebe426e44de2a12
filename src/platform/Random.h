// The one random generator of the program: short and long draws, seedable.
#pragma once

#include <cstdint>

void randomSeed(std::uint32_t seed);
// 0 .. 32767
int randomShort();
// 0 .. 2147483647
std::int32_t randomLong();
