/*
 * Checks the ordering and whole-second difference of SvdTime values with a table of pairs, then
 * that the current time is read from the engine clock, which the second test sets by hand and puts
 * back afterwards.
 */
#include "app/svd/SvdTime.h"

#include "engine/time/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(SvdTimeTest, OrdersBySecondsThenMicrosecondsAndCountsWholeSeconds) {
    const struct Case {
        SvdTime from;
        SvdTime to;
        bool before;  // from < to
        // Rounded down, not towards zero: 10.000001 to 10.000000 gives -1, while 10.500000 to
        // 12.499999 gives 1.
        int64_t whole;
    } cases[] = {
        {{10, 0}, {10, 0}, false, 0},          {{10, 0}, {10, 1}, true, 0},
        {{10, 999999}, {11, 0}, true, 0},      {{10, 500000}, {12, 499999}, true, 1},
        {{10, 500000}, {12, 500000}, true, 2}, {{12, 0}, {10, 0}, false, -2},
        {{10, 1}, {10, 0}, false, -1},         {{-5, 0}, {5, 0}, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.from.sec << "." << c.from.usec << " to " << c.to.sec << "." << c.to.usec);
        EXPECT_EQ(c.from < c.to, c.before);
        EXPECT_EQ(app::svd::wholeSeconds(c.from, c.to), c.whole);
    }
}

TEST(SvdTimeTest, NowIsTheDeviceClock) {
    const eng::Clock::Source source = eng::Clock::source();
    const eng::TimeValue was = eng::Clock::now();
    eng::Clock::useManual({1000, 250});
    const SvdTime now = app::svd::now();
    EXPECT_EQ(now.sec, 1000);
    EXPECT_EQ(now.usec, 250);
    eng::Clock::advance(1.5);
    EXPECT_EQ(app::svd::wholeSeconds(now, app::svd::now()), 1);
    // The clock is static state that outlives the test, so its source is restored. An ASSERT above
    // would return early and skip this.
    if (source == eng::Clock::Source::System) eng::Clock::useSystem();
    if (source == eng::Clock::Source::Manual) eng::Clock::useManual(was);
    if (source == eng::Clock::Source::Virtual) eng::Clock::useVirtual(was);
}

}  // namespace
