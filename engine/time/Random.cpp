/*
 * Seeds and hands out two shared generators, each built on first use.
 */
#include "engine/time/Random.h"

namespace eng {

void Random::seedAll(uint64_t seed) {
    rand48().seed(static_cast<long>(seed));
    // Folds in the high half, so seeds differing only there still differ here.
    mt().seed(static_cast<uint32_t>(seed ^ (seed >> 32)));
}

Rand48& Random::rand48() {
    static Rand48 instance;
    return instance;
}

MersenneTwister& Random::mt() {
    static MersenneTwister instance;
    return instance;
}

}  // namespace eng
