/*
 * Tests a clock shared through static calls, whose source is the system, a manual value or a
 * virtual one, and whose time is whole seconds plus microseconds. Each test picks a source first,
 * then changes the time with advance or set and reads it back.
 */
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class ClockTest : public ::testing::Test {
protected:
    // The chosen source is static state, so without this a manual time would leak into whatever
    // test runs next.
    void TearDown() override { eng::Clock::useSystem(); }
};

TEST_F(ClockTest, ManualSourceStandsStillUntilAdvanced) {
    eng::Clock::useManual({1000, 250000});
    EXPECT_EQ(eng::Clock::source(), eng::Clock::Source::Manual);
    EXPECT_EQ(eng::Clock::now().sec, 1000);
    EXPECT_EQ(eng::Clock::now().usec, 250000);
    EXPECT_DOUBLE_EQ(eng::Clock::nowSeconds(), 1000.25);

    // 1000.25 + 0.8 is 1001.05, so the fraction has to carry into the seconds.
    eng::Clock::advance(0.8);
    EXPECT_EQ(eng::Clock::now().sec, 1001);
    EXPECT_EQ(eng::Clock::now().usec, 50000);

    eng::Clock::set({5, 999999});
    EXPECT_EQ(eng::Clock::now().sec, 5);
    EXPECT_EQ(eng::Clock::now().usec, 999999);
}

TEST_F(ClockTest, SixtyFrameStepsMakeExactlyOneSecond) {
    eng::Clock::useVirtual({100, 0});
    EXPECT_EQ(eng::Clock::source(), eng::Clock::Source::Virtual);
    for (int frame = 0; frame < 60 * 60; ++frame) {
        // Rounding each step to 16667 microseconds would drift: 3600 such steps make 60.0012
        // seconds, leaving 1200 microseconds where 0 is expected.
        eng::Clock::advance(1.0 / 60.0);
    }
    EXPECT_EQ(eng::Clock::now().sec, 160);
    EXPECT_EQ(eng::Clock::now().usec, 0);
}

TEST_F(ClockTest, SettingTheClockBackBorrowsFromSeconds) {
    eng::Clock::useManual({10, 100});
    eng::Clock::advance(-0.5);
    EXPECT_EQ(eng::Clock::now().sec, 9);
    EXPECT_EQ(eng::Clock::now().usec, 500100);
    // Microseconds stay non-negative even when the seconds go below zero: -3591 and 500100
    // together mean -3590.4999 seconds.
    eng::Clock::advance(-3600.0);
    EXPECT_EQ(eng::Clock::now().sec, -3591);
    EXPECT_EQ(eng::Clock::now().usec, 500100);
}

TEST_F(ClockTest, SystemSourceIgnoresSetAndAdvance) {
    eng::Clock::useManual({42, 0});
    eng::Clock::useSystem();
    eng::Clock::set({42, 0});
    eng::Clock::advance(-1e9);
    const eng::TimeValue t = eng::Clock::now();
    // The system clock is somewhere after 2020, far from either value asked for.
    EXPECT_GT(t.sec, 1577836800);
    EXPECT_GE(t.usec, 0);
    EXPECT_LT(t.usec, 1000000);
}

TEST_F(ClockTest, NonFiniteStepIsIgnored) {
    eng::Clock::useManual({7, 0});
    eng::Clock::advance(std::numeric_limits<double>::infinity());
    eng::Clock::advance(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(eng::Clock::now().sec, 7);
    EXPECT_EQ(eng::Clock::now().usec, 0);
}

}  // namespace
