#pragma once

#include "engine/time/Clock.h"

#include <array>
#include <cstdint>

namespace ruk::sys {

// The framework clock: turns the device time into frame steps (elapsed sixtieths
// of a second, 1..3) and keeps the play time the save data stores. Every call is
// static and safe before Init (steps of 1, device time, no play time).
class Time {
public:
    static constexpr int32_t TIMER_COUNT = 16;
    static constexpr int32_t MAX_FRAMES = 3;
    static constexpr int32_t MICROS_PER_FRAME = 16666;

    // False, and no effect, when the clock already exists.
    static bool Init();
    static void Terminate();

    // Once per frame, first thing of the frame.
    static void Update();

    [[nodiscard]] static int32_t GetFrames();
    [[nodiscard]] static int32_t GetMaxFrames();
    [[nodiscard]] static int32_t GetDeltaUs();
    [[nodiscard]] static int32_t GetCount();

    // Play time in seconds, as of the last update or restart.
    [[nodiscard]] static int32_t GetPlayTime();
    static void SetPlayStartTime(int32_t seconds);
    static void PausePlayTime();
    static void RestartPlayTime();
    [[nodiscard]] static bool IsPlayTimePaused();

    static void SetServerTime(int64_t seconds, int64_t microseconds);
    // The server time moved on by the device time elapsed since it was given.
    static void GetTime(eng::TimeValue& out);
    [[nodiscard]] static int64_t GetTimeStamp();

    // Stopwatches 0..15; other indexes are ignored.
    static void StartTimer(int32_t index);
    static void StopTimer(int32_t index);
    [[nodiscard]] static eng::TimeValue GetTimer(int32_t index);

    // Local-time helpers; "%Y-%m-%d %H:%M:%S", 0 when the text does not parse.
    [[nodiscard]] static int64_t ToTimeStamp(const char* text);
    // Write at most 20 bytes including the terminator; "" when the time cannot be shown.
    static void ToDateTime(char* buffer, int64_t seconds);
    static void ToTime_MDHm(char* buffer, int64_t seconds);
    [[nodiscard]] static int32_t GetYearDay(int64_t seconds);
    [[nodiscard]] static int32_t GetWeekID(int64_t seconds);

private:
    Time() = default;
    void resetParam();

    static Time* m_Instance;

    int32_t m_Frames = 1;
    int32_t m_MaxFrames = MAX_FRAMES;
    int32_t m_DeltaUs = 0;
    int32_t m_Count = 0;
    eng::TimeValue m_PlayStart{};
    eng::TimeValue m_Last{};
    std::array<eng::TimeValue, TIMER_COUNT> m_Timers{};
    eng::TimeValue m_ServerTime{};
    eng::TimeValue m_ServerSetAt{};
    int32_t m_PlaySeconds = 0;
    int32_t m_PlayBase = 0;
    int32_t m_PausedPlay = 0;
    bool m_Paused = false;
};

}  // namespace ruk::sys
