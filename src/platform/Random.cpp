/*
 * All draws come from one Mersenne Twister; randomShort keeps the top 15 of its 32 bits and
 * randomLong the top 31.
 */
#include "platform/Random.h"

#include <QString>
#include <ctime>

#include <random>

namespace {
std::mt19937& generator() {
    static std::mt19937 gen(5489u);
    return gen;
}
} // namespace

void randomSeed(std::uint32_t seed) {
    generator().seed(seed);
}
int randomShort() {
    return int(generator()() >> 17);
}
std::int32_t randomLong() {
    return std::int32_t(generator()() >> 1);
}

std::uint32_t exerciseSeed() {
    bool fixed = false;
    // An unset or non-numeric variable makes toUInt fail, and the clock is used.
    const std::uint32_t seed = qEnvironmentVariable("KALVO_RANDOM_SEED").toUInt(&fixed);
    return fixed ? seed : static_cast<std::uint32_t>(std::time(nullptr));
}
