// The input file's lines: what each reads as, and every way a line is refused.
#include "InputScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kind = host::InputEvent::Kind;

TEST(InputScriptTest, ReadsEveryEventInTimeOrderAndSkipsComments) {
    const auto result = host::parseInputScript(
        "# a tester's session\n"
        "\n"
        "2.5 drag 10 20 110 220 0.5\n"
        "1 tap 300.5 400   # the start button\n"
        "  3 back\n"
        "4 background\n"
        "4 foreground\n"
        "1 tap-oldboy 14\n");
    ASSERT_EQ(result.error, "");
    // Eight lines give six events, since the comment and the blank line produce none.
    ASSERT_EQ(result.events.size(), 6u);
    const auto& e = result.events;
    // Equal times keep the file's order.
    EXPECT_EQ(e[0].kind, Kind::Tap);
    EXPECT_EQ(e[0].line, 4);
    EXPECT_FLOAT_EQ(e[0].from.x, 300.5f);
    EXPECT_FLOAT_EQ(e[0].from.y, 400.f);
    // The last line of the file also has time 1, so it moves ahead of the drag at 2.5 but stays
    // behind the tap written before it.
    EXPECT_EQ(e[1].kind, Kind::TapOldboy);
    EXPECT_EQ(e[1].slot, 14);
    EXPECT_EQ(e[2].kind, Kind::Drag);
    EXPECT_DOUBLE_EQ(e[2].time, 2.5);
    EXPECT_FLOAT_EQ(e[2].to.x, 110.f);
    EXPECT_FLOAT_EQ(e[2].to.y, 220.f);
    EXPECT_DOUBLE_EQ(e[2].duration, 0.5);
    EXPECT_EQ(e[3].kind, Kind::Back);
    EXPECT_EQ(e[4].kind, Kind::Background);
    EXPECT_EQ(e[5].kind, Kind::Foreground);
}

TEST(InputScriptTest, MalformedLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The cases sit on the edges of what is accepted: slot 15 is refused where the test above
    // reads 14, and nan is refused although a plain test for less than zero would let it through.
    const Case cases[] = {
        {"1 tap 10 20\nsoon tap 1 2\n", "line 2: the time \"soon\" is not a number of seconds >= 0"},
        {"-1 tap 1 2\n", "line 1: the time \"-1\" is not a number of seconds >= 0"},
        {"nan back\n", "line 1: the time \"nan\" is not a number of seconds >= 0"},
        {"3\n", "line 1: an event is missing after the time"},
        {"# ok\n3 tickle 1 2\n", "line 2: unknown event \"tickle\""},
        {"3 tap 10\n", "line 1: tap takes X Y"},
        {"3 tap 10 20 30\n", "line 1: tap takes X Y"},
        {"3 tap 10 twenty\n", "line 1: \"twenty\" is not a number >= 0"},
        {"3 tap -5 20\n", "line 1: \"-5\" is not a number >= 0"},
        {"3 drag 1 2 3 4\n", "line 1: drag takes X1 Y1 X2 Y2 DURATION"},
        {"3 drag 1 2 3 4 -1\n", "line 1: \"-1\" is not a number >= 0"},
        {"3 back now\n", "line 1: back takes nothing"},
        {"3 tap-oldboy 15\n", "line 1: the street slot \"15\" is not 0 to 14"},
        {"3 tap-oldboy 1.5\n", "line 1: the street slot \"1.5\" is not 0 to 14"},
        {"3 tap-oldboy\n", "line 1: tap-oldboy takes N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = host::parseInputScript(c.text);
        EXPECT_EQ(result.error, c.error);
        EXPECT_TRUE(result.events.empty());
    }
}

TEST(InputScriptTest, AMissingFileIsAnError) {
    // The failure is reported in the same error field as a parse error, without a line number
    // because no line was read.
    EXPECT_EQ(host::loadInputScript("/nonexistent/input.txt").error, "cannot read /nonexistent/input.txt");
}

}  // namespace
