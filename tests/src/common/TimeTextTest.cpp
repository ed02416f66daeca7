#include "common/TimeText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct Sec2StringCase {
    int64_t seconds;
    bool full;
    const char* expected;
};

TEST(Sec2StringTest, ShortFormGivesTheLargestUnitFullFormEveryNonZeroUnit) {
    const Sec2StringCase cases[] = {
        {3600, false, "1時間"},
        {3661, false, "1時間"},
        {3661, true, "1時間1分1秒"},
        {3605, true, "1時間5秒"},
        {59, false, "59秒"},
        {60, true, "1分"},
        {0, false, "0秒"},
        {0, true, "0秒"},
        // Minutes without hours: the short form stops at minutes, the full form adds seconds.
        {125, false, "2分"},
        {125, true, "2分5秒"},
        {3660, true, "1時間1分"},
        // Hours do not wrap into days.
        {90061, false, "25時間"},
        {90061, true, "25時間1分1秒"},
        {172800, true, "48時間"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + (c.full ? " full" : " short"));
        EXPECT_EQ(sec2string(c.seconds, c.full), c.expected);
    }
}

}  // namespace
