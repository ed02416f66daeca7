#pragma once

#include <cstdint>

namespace eng {

// 48-bit linear congruential generator with the C library's constants, so a seed
// gives the same draws as srand48/lrand48/drand48 would.
class Rand48 {
public:
    void seed(long value);
    // Uniform in [0, 1).
    double nextDouble();
    // Uniform in [0, 2^31).
    long nextLong();

private:
    uint64_t step();

    // An unseeded C library generator starts from zero as well.
    uint64_t m_state = 0;
};

}  // namespace eng
