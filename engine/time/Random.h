#pragma once

#include "engine/time/MersenneTwister.h"
#include "engine/time/Rand48.h"

#include <cstdint>

namespace eng {

// The process-wide random sources. Everything draws from these, so one seed
// makes a whole run repeatable.
class Random {
public:
    static void seedAll(uint64_t seed);
    static Rand48& rand48();
    static MersenneTwister& mt();
};

}  // namespace eng
