/*
 * Checks that messages reach an added sink formatted, with their level and at full length, and
 * stop reaching it after removal.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace eng {
namespace {

TEST(LogTest, SinksReceiveFormattedMessagesUntilRemoved) {
    // Keeps lower levels off stderr; the sink must still get the warning and the info message.
    Log::setStderrLevel(LogLevel::Error);
    std::vector<std::pair<LogLevel, std::string>> got;
    const int id =
        Log::addSink([&got](LogLevel level, const std::string& msg) { got.emplace_back(level, msg); });
    logWarning("missing resource: %s (%d)", "img/a.png", 3);
    logError("boom");
    // Width 5 with zero padding turns 2.5 into "002.5".
    log(LogLevel::Info, "%05.1f", 2.5);
    // The sink writes to a local variable, so it must be gone before the test returns.
    Log::removeSink(id);
    logError("not seen");

    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], std::make_pair(LogLevel::Warning, std::string("missing resource: img/a.png (3)")));
    EXPECT_EQ(got[1], std::make_pair(LogLevel::Error, std::string("boom")));
    EXPECT_EQ(got[2], std::make_pair(LogLevel::Info, std::string("002.5")));
}

TEST(LogTest, LongMessagesAreNotTruncated) {
    Log::setStderrLevel(LogLevel::Error);
    std::string got;
    const int id = Log::addSink([&got](LogLevel, const std::string& msg) { got = msg; });
    const std::string big(5000, 'x');
    logDebug("%s!", big.c_str());
    Log::removeSink(id);
    EXPECT_EQ(got, big + "!");
}

}  // namespace
}  // namespace eng
