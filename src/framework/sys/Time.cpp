/*
 * Derives frame steps, play time and a server-based time from one device clock. Update measures
 * the time since m_Last and recomputes the play time as m_PlayBase plus the seconds since
 * m_PlayStart; SetPlayStartTime moves all three together. Server time is stored with the device
 * time at which it was given, and later reads add the difference. The stopwatches and the calendar
 * helpers stand apart from this.
 */
#include "framework/sys/Time.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>
#include <new>

namespace ruk::sys {
namespace {

constexpr int64_t kMicrosPerSecond = 1000000;

eng::TimeValue deviceNow() {
    return eng::Clock::now();
}

int32_t clampToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Brings the microseconds into 0..999999 by carrying or borrowing seconds. The remainder keeps its
// sign in C++, hence the extra borrow: {5, -300000} becomes {4, 700000}.
eng::TimeValue normalized(int64_t sec, int64_t usec) {
    sec += usec / kMicrosPerSecond;
    usec %= kMicrosPerSecond;
    if (usec < 0) {
        usec += kMicrosPerSecond;
        --sec;
    }
    return {sec, usec};
}

bool toLocal(int64_t seconds, std::tm& out) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    return localtime_r(&t, &out) != nullptr;
}

// Formats a local time into at most 20 bytes; "" when the time cannot be shown.
void formatLocal(char* buffer, int64_t seconds, const char* format) {
    if (buffer == nullptr) {
        return;
    }
    std::tm local{};
    // 20 bytes just fit "YYYY-MM-DD HH:MM:SS" and its terminator. A five-digit year doesn't fit,
    // so strftime returns 0 and the text becomes empty.
    if (!toLocal(seconds, local) || std::strftime(buffer, 20, format, &local) == 0) {
        buffer[0] = '\0';
    }
}

}  // namespace

Time* Time::m_Instance = nullptr;

bool Time::Init() {
    if (m_Instance != nullptr) {
        return false;
    }
    m_Instance = new (std::nothrow) Time();
    if (m_Instance == nullptr) return false;
    m_Instance->m_MaxFrames = MAX_FRAMES;
    // Needs m_Instance already set, because SetServerTime inside it reaches the object through
    // that pointer.
    m_Instance->resetParam();
    return true;
}

void Time::Terminate() {
    delete m_Instance;
    m_Instance = nullptr;
}

void Time::resetParam() {
    const eng::TimeValue now = deviceNow();
    m_PlayStart = now;
    m_Last = now;
    m_PlaySeconds = 0;
    m_PlayBase = 0;
    m_Count = 0;
    m_Paused = false;
    // Until a server time is given, GetTime and GetTimeStamp therefore follow the device clock.
    SetServerTime(now.sec, now.usec);
}

void Time::Update() {
    Time* t = m_Instance;
    if (t == nullptr) {
        return;
    }
    const eng::TimeValue now = deviceNow();
    // Kept in 64 bits: a clock set by hours would overflow the 32-bit field.
    const int64_t delta = (now.sec - t->m_Last.sec) * kMicrosPerSecond + (now.usec - t->m_Last.usec);
    // Only the field is clamped; the steps below use the full delta. 40000 gives 2 steps, and
    // 100000 gives 5, cut to 3.
    t->m_DeltaUs = clampToInt32(delta);
    // A clock set back gives a negative delta; the step never drops below one frame.
    t->m_Frames = static_cast<int32_t>(std::clamp<int64_t>(delta / MICROS_PER_FRAME, 1, t->m_MaxFrames));
    if (delta < 0) {
        // The clock was set back: keep the play time counted so far and go on from here.
        t->m_PlayBase = t->m_PlaySeconds;
        t->m_PlayStart = now;
    }
    // Taken from a fixed start instead of adding up frame deltas, so fractions of a second aren't
    // lost from frame to frame.
    t->m_PlaySeconds = clampToInt32(t->m_PlayBase + (now.sec - t->m_PlayStart.sec));
    t->m_Last = now;
    ++t->m_Count;
}

int32_t Time::GetFrames() {
    return m_Instance ? m_Instance->m_Frames : 1;
}

int32_t Time::GetMaxFrames() {
    return m_Instance ? m_Instance->m_MaxFrames : MAX_FRAMES;
}

int32_t Time::GetDeltaUs() {
    return m_Instance ? m_Instance->m_DeltaUs : 0;
}

int32_t Time::GetCount() {
    return m_Instance ? m_Instance->m_Count : 0;
}

int32_t Time::GetPlayTime() {
    return m_Instance ? m_Instance->m_PlaySeconds : 0;
}

// Takes effect at once, without waiting for Update. Moving m_Last as well keeps the time before
// this call out of the next frame's delta.
void Time::SetPlayStartTime(int32_t seconds) {
    Time* t = m_Instance;
    if (t == nullptr) {
        return;
    }
    t->m_PlayBase = seconds;
    t->m_PlaySeconds = seconds;
    const eng::TimeValue now = deviceNow();
    t->m_PlayStart = now;
    t->m_Last = now;
}

void Time::PausePlayTime() {
    Time* t = m_Instance;
    if (t == nullptr || t->m_Paused) {
        return;
    }
    // Only notes the value: Update goes on counting meanwhile, and RestartPlayTime sets the play
    // time back to it. A second pause is ignored, so the first value stays.
    t->m_PausedPlay = t->m_PlaySeconds;
    t->m_Paused = true;
}

void Time::RestartPlayTime() {
    Time* t = m_Instance;
    if (t == nullptr || !t->m_Paused) {
        return;
    }
    SetPlayStartTime(t->m_PausedPlay);
    t->m_Paused = false;
}

bool Time::IsPlayTimePaused() {
    return m_Instance != nullptr && m_Instance->m_Paused;
}

void Time::SetServerTime(int64_t seconds, int64_t microseconds) {
    Time* t = m_Instance;
    if (t == nullptr) {
        return;
    }
    // Both values belong together: this is the device moment at which the given time was true.
    t->m_ServerSetAt = deviceNow();
    t->m_ServerTime = {seconds, microseconds};
}

void Time::GetTime(eng::TimeValue& out) {
    const eng::TimeValue now = deviceNow();
    Time* t = m_Instance;
    if (t == nullptr) {
        out = now;
        return;
    }
    // Either difference can be negative, so the sum is normalized. Server time {100, 900000} plus
    // 0.3 seconds gives {101, 200000}.
    out = normalized(t->m_ServerTime.sec + (now.sec - t->m_ServerSetAt.sec),
                     t->m_ServerTime.usec + (now.usec - t->m_ServerSetAt.usec));
}

int64_t Time::GetTimeStamp() {
    const eng::TimeValue now = deviceNow();
    Time* t = m_Instance;
    if (t == nullptr) {
        return now.sec;
    }
    // Leaves out the microseconds, so it can differ from GetTime by a second: 100.9 given at
    // device time 50.1 and read at 50.4 gives 100 here but 101 there.
    return t->m_ServerTime.sec + now.sec - t->m_ServerSetAt.sec;
}

void Time::StartTimer(int32_t index) {
    if (m_Instance != nullptr && index >= 0 && index < TIMER_COUNT) {
        m_Instance->m_Timers[static_cast<size_t>(index)] = deviceNow();
    }
}

void Time::StopTimer(int32_t index) {
    if (m_Instance != nullptr && index >= 0 && index < TIMER_COUNT) {
        eng::TimeValue& timer = m_Instance->m_Timers[static_cast<size_t>(index)];
        const eng::TimeValue now = deviceNow();
        // Replaces the start time with the elapsed time in the same slot. GetTimer thus returns a
        // duration only after a stop, and another stop needs a new StartTimer first.
        timer = normalized(now.sec - timer.sec, now.usec - timer.usec);
    }
}

eng::TimeValue Time::GetTimer(int32_t index) {
    if (m_Instance != nullptr && index >= 0 && index < TIMER_COUNT) {
        return m_Instance->m_Timers[static_cast<size_t>(index)];
    }
    return {};
}

int64_t Time::ToTimeStamp(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    std::tm local{};
    const char* end = strptime(text, "%Y-%m-%d %H:%M:%S", &local);
    // Text left over after the seconds counts as a failed parse.
    if (end == nullptr || *end != '\0') {
        return 0;
    }
    // Lets mktime work out whether daylight saving applies on that date; strptime doesn't supply
    // it.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    return t == static_cast<std::time_t>(-1) ? 0 : static_cast<int64_t>(t);
}

void Time::ToDateTime(char* buffer, int64_t seconds) {
    formatLocal(buffer, seconds, "%Y-%m-%d %H:%M:%S");
}

void Time::ToTime_MDHm(char* buffer, int64_t seconds) {
    formatLocal(buffer, seconds, "%m/%d %H:%M");
}

// Counts from 0 for January 1, the same answer as for a time that can't be converted.
int32_t Time::GetYearDay(int64_t seconds) {
    std::tm local{};
    return toLocal(seconds, local) ? local.tm_yday : 0;
}

// 0 is Sunday and 6 Saturday; a failed conversion also gives 0.
int32_t Time::GetWeekID(int64_t seconds) {
    std::tm local{};
    return toLocal(seconds, local) ? local.tm_wday : 0;
}

}  // namespace ruk::sys
