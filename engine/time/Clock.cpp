/*
 * Gives the time either from the system or from a stored count of microseconds that moves when
 * told to. The state sits behind one mutex, which each public call takes for itself, directly or
 * through a helper. Choosing a manual or virtual source sets the starting time; set() and
 * advance() then change it, and now() turns it back into seconds and microseconds.
 */
#include "engine/time/Clock.h"

#include "engine/base/Log.h"

#include <sys/time.h>

#include <cmath>
#include <mutex>

namespace eng {
namespace {

constexpr int64_t kMicrosPerSecond = 1000000;

// `micros` and `residue` matter for the manual and virtual sources; under the system source they
// are neither read nor changed.
struct ClockState {
    std::mutex mutex;
    Clock::Source source = Clock::Source::System;
    int64_t micros = 0;
    // Fraction of a microsecond left over by advance(), so that 60 steps of 1/60 s
    // make exactly one second.
    double residue = 0.0;
};

ClockState& state() {
    static ClockState s;
    return s;
}

int64_t toMicros(TimeValue t) {
    return t.sec * kMicrosPerSecond + t.usec;
}

// Division truncates toward zero, so times before 1970 need a borrow to keep usec in [0, 1000000):
// -1 gives sec 0 and usec -1, which becomes sec -1 and usec 999999.
TimeValue fromMicros(int64_t micros) {
    int64_t sec = micros / kMicrosPerSecond;
    int64_t usec = micros % kMicrosPerSecond;
    if (usec < 0) {
        usec += kMicrosPerSecond;
        --sec;
    }
    return {sec, usec};
}

void useStored(Clock::Source source, TimeValue start) {
    ClockState& s = state();
    std::lock_guard lock(s.mutex);
    s.source = source;
    s.micros = toMicros(start);
    s.residue = 0.0;
}

}  // namespace

void Clock::useSystem() {
    ClockState& s = state();
    std::lock_guard lock(s.mutex);
    s.source = Source::System;
}

void Clock::useManual(TimeValue start) {
    useStored(Source::Manual, start);
}

void Clock::useVirtual(TimeValue start) {
    useStored(Source::Virtual, start);
}

Clock::Source Clock::source() {
    ClockState& s = state();
    std::lock_guard lock(s.mutex);
    return s.source;
}

TimeValue Clock::now() {
    ClockState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.source == Source::System) {
        timeval tv{};
        gettimeofday(&tv, nullptr);
        return {static_cast<int64_t>(tv.tv_sec), static_cast<int64_t>(tv.tv_usec)};
    }
    return fromMicros(s.micros);
}

// Must not hold the state's mutex here: now() locks it, and std::mutex is not recursive.
double Clock::nowSeconds() {
    const TimeValue t = now();
    return static_cast<double>(t.sec) + static_cast<double>(t.usec) / kMicrosPerSecond;
}

void Clock::set(TimeValue time) {
    ClockState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.source == Source::System) {
        logWarning("Clock::set ignored: the system clock cannot be set");
        return;
    }
    s.micros = toMicros(time);
    s.residue = 0.0;
}

void Clock::advance(double seconds) {
    ClockState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.source == Source::System) {
        logWarning("Clock::advance ignored: the system clock cannot be advanced");
        return;
    }
    // A NaN or infinity would stay in `residue` and spoil later steps, and its cast to an integer
    // is undefined.
    if (!std::isfinite(seconds)) {
        logWarning("Clock::advance ignored: step is not a finite number");
        return;
    }
    // Three steps of 1/60 s: 16666.667 rounds to 16667 and leaves -0.333; the next, 16666.333,
    // adds 16666 and leaves 0.333; the third adds 16667. Together they make 50000, with no drift.
    const double exact = seconds * kMicrosPerSecond + s.residue;
    const double whole = std::nearbyint(exact);
    s.residue = exact - whole;
    s.micros += static_cast<int64_t>(whole);
}

}  // namespace eng
