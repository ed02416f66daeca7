/*
 * Reads the device clock into the save's 32-bit time and counts whole seconds between two such
 * times, rounding down.
 */
#include "app/svd/SvdTime.h"

#include "engine/time/Clock.h"

namespace app::svd {

SvdTime now() {
    const eng::TimeValue clock = eng::Clock::now();
    return SvdTime{static_cast<int32_t>(clock.sec), static_cast<int32_t>(clock.usec)};
}

int64_t wholeSeconds(const SvdTime& from, const SvdTime& to) {
    return static_cast<int64_t>(to.sec) - from.sec - (to.usec < from.usec ? 1 : 0);
}

}  // namespace app::svd
