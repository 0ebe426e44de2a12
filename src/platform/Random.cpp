#include "platform/Random.h"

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
