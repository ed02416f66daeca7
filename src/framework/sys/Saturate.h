#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

namespace ruk::sys {

// Stored and scripted numbers can be anything: sums and conversions stop at the type's
// ends instead of overflowing.
template <typename T>
[[nodiscard]] T saturatingAdd(T a, T b) {
    static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// The integer nearest below `value` within T's range; not a number gives 0.
template <typename T>
[[nodiscard]] T saturatingCast(double value) {
    static_assert(std::is_integral_v<T>);
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (value >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

}  // namespace ruk::sys
