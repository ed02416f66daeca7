#pragma once

#include "app/svd/SvdTypes.h"

#include <cstdint>

// The save's times against each other and the device clock.

[[nodiscard]] inline bool operator<(const SvdTime& a, const SvdTime& b) {
    return a.sec != b.sec ? a.sec < b.sec : a.usec < b.usec;
}

namespace app::svd {

// The device clock's now.
[[nodiscard]] SvdTime now();
// Whole seconds from `from` to `to`, rounded towards the past.
[[nodiscard]] int64_t wholeSeconds(const SvdTime& from, const SvdTime& to);

}  // namespace app::svd
