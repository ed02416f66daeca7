#include "engine/time/Rand48.h"

namespace eng {
namespace {

constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xBULL;
constexpr uint64_t kMask = (1ULL << 48) - 1;

}  // namespace

void Rand48::seed(long value) {
    // The seed's low 32 bits become the high bits of the state, as in srand48.
    m_state = ((static_cast<uint64_t>(value) & 0xFFFFFFFFULL) << 16) | 0x330EULL;
}

uint64_t Rand48::step() {
    m_state = (m_state * kMultiplier + kIncrement) & kMask;
    return m_state;
}

double Rand48::nextDouble() {
    return static_cast<double>(step()) / static_cast<double>(1ULL << 48);
}

long Rand48::nextLong() {
    return static_cast<long>(step() >> 17);
}

}  // namespace eng
