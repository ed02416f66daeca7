/*
 * Scales raw generator draws into the caller's range.
 */
#include "street/StreetRandom.h"

#include "engine/time/Random.h"

#include <cstdint>

float randomRange(float lo, float hi) {
    const double r = static_cast<double>(eng::Random::mt().next()) / 4294967296.0;
    return static_cast<float>(lo + r * (hi - lo));
}

int randomInt(int lo, int hi) {
    // An empty or reversed range answers lo without using a draw.
    if (hi <= lo) return lo;
    // 64-bit arithmetic keeps a wide span from overflowing. For 1..6 the span is 6, so a draw of
    // 13 gives 2.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    return static_cast<int>(lo + static_cast<int64_t>(eng::Random::mt().next() % span));
}

float randomRange48(float lo, float hi) {
    const double r = static_cast<double>(eng::Random::rand48().nextLong()) / 2147483648.0;
    return static_cast<float>(lo + r * (hi - lo));
}
