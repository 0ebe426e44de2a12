// The one random generator of the program: short and long draws, seedable.
#pragma once

#include <cstdint>

void randomSeed(std::uint32_t seed);
// The seed of a new exercise: the time in seconds, or KALVO_RANDOM_SEED when it is set, so that
// a demonstration or a test gets the same words every run.
std::uint32_t exerciseSeed();
// 0 .. 32767
int randomShort();
// 0 .. 2147483647
std::int32_t randomLong();
