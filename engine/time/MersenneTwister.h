/*
 * Declares a seedable generator that holds its whole state itself, so a copy continues the
 * sequence independently.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace eng {

// 32-bit MT19937.
class MersenneTwister {
public:
    static constexpr uint32_t DEFAULT_SEED = 5489U;

    MersenneTwister();
    void seed(uint32_t value);
    uint32_t next();

private:
    void twist();

    std::array<uint32_t, 624> m_state{};
    std::size_t m_index = 624;
};

}  // namespace eng
