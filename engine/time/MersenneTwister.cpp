/*
 * Produces 32-bit pseudo-random numbers from a block of 624 state words. Seeding fills the block
 * and marks it used up, so the first draw renews it; each renewal then serves 624 draws.
 */
#include "engine/time/MersenneTwister.h"

namespace eng {
namespace {

constexpr std::size_t kN = 624;
constexpr std::size_t kM = 397;
constexpr uint32_t kMatrixA = 0x9908B0DFU;
constexpr uint32_t kUpperMask = 0x80000000U;
constexpr uint32_t kLowerMask = 0x7FFFFFFFU;

}  // namespace

MersenneTwister::MersenneTwister() {
    seed(DEFAULT_SEED);
}

void MersenneTwister::seed(uint32_t value) {
    m_state[0] = value;
    for (std::size_t i = 1; i < kN; ++i) {
        m_state[i] = 1812433253U * (m_state[i - 1] ^ (m_state[i - 1] >> 30)) + static_cast<uint32_t>(i);
    }
    m_index = kN;
}

// Works in place in rising order: later words read ones already renewed, so the loop order shapes
// the sequence.
void MersenneTwister::twist() {
    for (std::size_t i = 0; i < kN; ++i) {
        const uint32_t y = (m_state[i] & kUpperMask) | (m_state[(i + 1) % kN] & kLowerMask);
        m_state[i] = m_state[(i + kM) % kN] ^ (y >> 1) ^ ((y & 1U) ? kMatrixA : 0U);
    }
    m_index = 0;
}

uint32_t MersenneTwister::next() {
    if (m_index >= kN) {
        twist();
    }
    uint32_t y = m_state[m_index++];
    // Scrambles the returned value only; the state word stays as it is.
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680U;
    y ^= (y << 15) & 0xEFC60000U;
    y ^= y >> 18;
    return y;
}

}  // namespace eng
