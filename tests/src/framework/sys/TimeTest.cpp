/*
 * Tests the framework Time on top of a manual device clock: frame steps, play time, server time,
 * stopwatches and the conversion between timestamps and local time text. Advancing the clock alone
 * does not run a frame; frame steps and play time move on when Time::Update follows, while server
 * time and stopwatches are checked without an update. Time and the clock are global, so the
 * fixture restarts Time on a known clock and hands the system clock back afterwards. The text
 * tests need no running Time but do need a fixed time zone.
 */
#include "framework/sys/Time.h"

#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

using ruk::sys::Time;

constexpr int64_t kStart = 1'700'000'000;

class TimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starting at half a second makes it visible whether a result counts elapsed time or
        // changes of the seconds field.
        eng::Clock::useManual({kStart, 500'000});
        Time::Terminate();
        ASSERT_TRUE(Time::Init());
    }
    void TearDown() override {
        Time::Terminate();
        eng::Clock::useSystem();
    }

    // Advances the device clock and runs one frame update.
    static void frameAfter(double seconds) {
        eng::Clock::advance(seconds);
        Time::Update();
    }
};

// Runs with a fixed time zone so local times are known; restores the old one.
class ScopedTimeZone {
public:
    // The old value is copied into a string because setenv may invalidate the pointer from getenv.
    // tzset makes the C library take up the new zone. The environment belongs to the whole
    // process, so this must not overlap with threads that read it.
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            m_old = old;
            m_had = true;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (m_had) {
            ::setenv("TZ", m_old.c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    std::string m_old;
    // Tells an unset TZ from one set to an empty text, so that the destructor restores exactly
    // what was there.
    bool m_had = false;
};

TEST_F(TimeTest, InitOnlyOnceUntilTerminated) {
    EXPECT_FALSE(Time::Init());
    Time::Terminate();
    EXPECT_TRUE(Time::Init());
    EXPECT_EQ(Time::GetMaxFrames(), 3);
    EXPECT_EQ(Time::GetCount(), 0);
    EXPECT_EQ(Time::GetPlayTime(), 0);
}

struct StepCase {
    int64_t deltaUs;
    int32_t frames;
};

class TimeFrameStep : public TimeTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TimeFrameStep, CountsSixtiethsClampedToOneToThree) {
    const StepCase c = GetParam();
    frameAfter(static_cast<double>(c.deltaUs) / 1e6);
    EXPECT_EQ(Time::GetFrames(), c.frames);
    // The delta saturates instead of wrapping: 7'200'000'000 microseconds do not fit in 32 bits
    // and come out as INT32_MAX.
    EXPECT_EQ(Time::GetDeltaUs(), static_cast<int32_t>(std::clamp<int64_t>(c.deltaUs, INT32_MIN, INT32_MAX)));
    EXPECT_EQ(Time::GetCount(), 1);
}

// A step is 16'666 microseconds: 33'332 makes 2, and 40'000 is 2.4 steps and counts as 2. The
// limits take over at both ends, so a delta of 0 still gives 1 and 200'000, about 12 steps, gives
// 3.
INSTANTIATE_TEST_SUITE_P(Cases, TimeFrameStep,
                         ::testing::Values(StepCase{0, 1}, StepCase{10'000, 1}, StepCase{16'666, 1},
                                           StepCase{33'332, 2}, StepCase{40'000, 2}, StepCase{49'998, 3},
                                           StepCase{200'000, 3},
                                           // the clock set back, or forward by hours: no overflow
                                           StepCase{-5'000'000, 1}, StepCase{7'200'000'000, 3}));

TEST_F(TimeTest, PlayTimeCountsWholeSecondsFromTheStart) {
    // 120 frames of 1/60 s take the clock from .5 to about 2.5, far enough from a whole second
    // that microsecond rounding cannot change the result.
    for (int i = 0; i < 120; ++i) {
        frameAfter(1.0 / 60.0);
    }
    EXPECT_EQ(Time::GetPlayTime(), 2);
    EXPECT_EQ(Time::GetCount(), 120);
    // Counted on the seconds field: started at .5, so 0.5 s more ticks it over.
    frameAfter(0.5);
    EXPECT_EQ(Time::GetPlayTime(), 3);
    // Sets the play time reached so far, and later frames add to it: 100 + 3 = 103.
    Time::SetPlayStartTime(100);
    EXPECT_EQ(Time::GetPlayTime(), 100);
    frameAfter(3.0);
    EXPECT_EQ(Time::GetPlayTime(), 103);
}

TEST_F(TimeTest, BackgroundTimeIsNotPlayTime) {
    frameAfter(10.0);
    ASSERT_EQ(Time::GetPlayTime(), 10);
    Time::PausePlayTime();
    EXPECT_TRUE(Time::IsPlayTimePaused());
    frameAfter(5.0);
    // A second pause keeps the first paused value.
    Time::PausePlayTime();
    eng::Clock::advance(60.0);
    // The 60 s passed without an Update. If the restart left them in, the next frame would give 10
    // + 60 + 2 = 72 instead of 12.
    Time::RestartPlayTime();
    EXPECT_FALSE(Time::IsPlayTimePaused());
    EXPECT_EQ(Time::GetPlayTime(), 10);
    frameAfter(2.0);
    EXPECT_EQ(Time::GetPlayTime(), 12);
    // Restart without a pause changes nothing.
    Time::RestartPlayTime();
    EXPECT_EQ(Time::GetPlayTime(), 12);
}

TEST_F(TimeTest, ClockSetBackDoesNotTakeBackPlayTime) {
    frameAfter(30.0);
    // The hour backwards counts as no progress and becomes the new reference, so the next 4 s are
    // added to 30.
    frameAfter(-3600.0);
    EXPECT_EQ(Time::GetPlayTime(), 30);
    frameAfter(4.0);
    EXPECT_EQ(Time::GetPlayTime(), 34);
}

TEST_F(TimeTest, ServerTimeRunsOnWithTheDevice) {
    eng::TimeValue t{};
    Time::GetTime(t);
    EXPECT_EQ(t.sec, kStart);
    EXPECT_EQ(t.usec, 500'000);
    EXPECT_EQ(Time::GetTimeStamp(), kStart);

    Time::SetServerTime(2'000'000'000, 900'000);
    eng::Clock::advance(1.25);
    Time::GetTime(t);
    // 900000 + 250000 microseconds carry into the seconds.
    EXPECT_EQ(t.sec, 2'000'000'002);
    EXPECT_EQ(t.usec, 150'000);
    // One second less than GetTime: the device's seconds field moved by 1 (from .5 to 1.75), and
    // the carry from the microseconds is not part of the timestamp.
    EXPECT_EQ(Time::GetTimeStamp(), 2'000'000'001);
}

TEST_F(TimeTest, StopwatchesMeasureElapsedDeviceTime) {
    // Slots 0 and 15 overlap to show that they run independently: 0.75 s for the first, 0.75 + 1.5
    // = 2.25 s for the second. They are also the two ends of the valid range.
    Time::StartTimer(0);
    Time::StartTimer(15);
    eng::Clock::advance(0.75);
    Time::StopTimer(0);
    eng::Clock::advance(1.5);
    Time::StopTimer(15);
    EXPECT_EQ(Time::GetTimer(0).sec, 0);
    EXPECT_EQ(Time::GetTimer(0).usec, 750'000);
    EXPECT_EQ(Time::GetTimer(15).sec, 2);
    EXPECT_EQ(Time::GetTimer(15).usec, 250'000);
    Time::StartTimer(16);  // out of range: ignored
    Time::StartTimer(-1);
    EXPECT_EQ(Time::GetTimer(16).sec, 0);
}

TEST(TimeText, ParsesAndFormatsLocalTime) {
    struct Case {
        const char* zone;
        const char* text;
        int64_t seconds;
        const char* mdhm;
        int32_t yday;
        int32_t wday;
    };
    // In a POSIX TZ string the sign is reversed, so JST-9 lies nine hours ahead of UTC and the
    // same text gives a timestamp smaller by 32400. Year days count from 0 for January 1st and
    // weekdays from 0 for Sunday.
    for (const Case& c : {Case{"UTC0", "2015-08-27 01:00:00", 1440637200, "08/27 01:00", 238, 4},
                          Case{"JST-9", "2015-08-27 01:00:00", 1440604800, "08/27 01:00", 238, 4},
                          Case{"JST-9", "2016-01-01 00:00:00", 1451574000, "01/01 00:00", 0, 5}}) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.text);
        ScopedTimeZone zone(c.zone);
        EXPECT_EQ(Time::ToTimeStamp(c.text), c.seconds);
        // Room for the 19 characters of the full date and the terminator. The old content must be
        // overwritten and ended properly, also when the shorter text follows the longer one.
        char buffer[20] = "garbage";
        Time::ToDateTime(buffer, c.seconds);
        EXPECT_STREQ(buffer, c.text);
        Time::ToTime_MDHm(buffer, c.seconds);
        EXPECT_STREQ(buffer, c.mdhm);
        EXPECT_EQ(Time::GetYearDay(c.seconds), c.yday);
        EXPECT_EQ(Time::GetWeekID(c.seconds), c.wday);
    }
}

TEST(TimeText, UnparsableTextGivesZero) {
    ScopedTimeZone zone("UTC0");
    // The whole text has to match: a missing time, other separators or anything trailing is
    // refused.
    for (const char* text :
         {"", "2015-08-27", "2015/08/27 01:00:00", "2015-08-27 01:00:00 extra", "tomorrow"}) {
        EXPECT_EQ(Time::ToTimeStamp(text), 0) << text;
    }
    EXPECT_EQ(Time::ToTimeStamp(nullptr), 0);
}

TEST(TimeWithoutInit, AnswersSafeDefaults) {
    // No fixture here, so the state is set up by hand. Without Init the update and the play time
    // setter do nothing, and the timestamp falls back to the device clock.
    Time::Terminate();
    eng::Clock::useManual({kStart, 0});
    Time::Update();
    Time::SetPlayStartTime(5);
    EXPECT_EQ(Time::GetFrames(), 1);
    EXPECT_EQ(Time::GetPlayTime(), 0);
    EXPECT_EQ(Time::GetTimeStamp(), kStart);
    eng::Clock::useSystem();
}

}  // namespace
