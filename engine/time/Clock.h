#pragma once

#include <cstdint>

namespace eng {

// Seconds and microseconds since 1970, shaped like gettimeofday's answer.
struct TimeValue {
    int64_t sec = 0;
    int64_t usec = 0;
};

// The one device clock of the game. Nothing reads the system clock directly, so
// tests can set the time by hand and headless runs can drive it frame by frame.
class Clock {
public:
    enum class Source { System, Manual, Virtual };

    static void useSystem();
    // Manual: tests set and advance the time. Virtual: the headless host advances
    // it by a fixed step each frame. Both stand still between calls.
    static void useManual(TimeValue start);
    static void useVirtual(TimeValue start);
    [[nodiscard]] static Source source();

    [[nodiscard]] static TimeValue now();
    [[nodiscard]] static double nowSeconds();

    // Only for the manual and virtual sources; ignored (with a warning) otherwise.
    // Negative steps are allowed: a device clock can be set back.
    static void set(TimeValue time);
    static void advance(double seconds);
};

}  // namespace eng
