/*
 * Tests a fixed-size ring of log entries that is written by Set and read back by age, with 0 as
 * the newest. Log and Time keep static state, so the fixture resets both around each test and runs
 * them on a manual clock, which makes the recorded times exact.
 */
#include "framework/sys/Log.h"
#include "framework/sys/Time.h"

#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ruk::sys::Log;
using ruk::sys::Time;

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manual clock goes in before Time::Init so that framework time starts from the known
        // value.
        eng::Clock::useManual(eng::TimeValue{1'700'000'000, 250'000});
        Time::Terminate();
        ASSERT_TRUE(Time::Init());
        Log::Terminate();
    }
    void TearDown() override {
        // Undone in the reverse order of use: the log first, then the time it stamps entries with,
        // then the clock beneath both.
        Log::Terminate();
        Time::Terminate();
        eng::Clock::useSystem();
    }

    // Entry i carries code i and the text "entry i".
    static void write(int count) {
        // The temporary string dies at the end of the statement, so this relies on Set taking its
        // own copy of the text.
        for (int i = 0; i < count; ++i) Log::Set(1, i, ("entry " + std::to_string(i)).c_str());
    }
};

struct RingCase {
    int capacity;
    int writes;
    int age;
    int expectedCode;  // -1: no entry
};

class LogRingTest : public LogTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(LogRingTest, GetCountsBackFromTheNewest) {
    const RingCase& c = GetParam();
    ASSERT_TRUE(Log::Init(c.capacity));
    write(c.writes);
    const Log::Entry* entry = Log::Get(c.age);
    // An age that is negative, or not below the number of entries held, gives null rather than an
    // older or wrapped entry.
    if (c.expectedCode < 0) {
        EXPECT_EQ(entry, nullptr);
        return;
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind, 1);
    EXPECT_EQ(entry->code, c.expectedCode);
    ASSERT_NE(entry->text, nullptr);
    // An overwritten slot holds the new text only.
    EXPECT_STREQ(entry->text.get(), ("entry " + std::to_string(c.expectedCode)).c_str());
}

// The expected code is writes - 1 - age while that entry survives. With capacity 3 and 7 writes,
// codes 4, 5 and 6 remain, so age 2 gives 4 and age 3 gives nothing. A capacity of 0 still
// initialises but holds nothing.
INSTANTIATE_TEST_SUITE_P(Cases, LogRingTest,
                         ::testing::Values(RingCase{1000, 1001, 0, 1000},  // the 1001st replaced the first
                                           RingCase{1000, 1001, 999, 1}, RingCase{1000, 1001, 1000, -1},
                                           RingCase{1000, 3, 0, 2}, RingCase{1000, 3, 2, 0},
                                           RingCase{1000, 3, 3, -1}, RingCase{1000, 3, -1, -1},
                                           RingCase{1000, 0, 0, -1}, RingCase{3, 7, 0, 6},
                                           RingCase{3, 7, 2, 4}, RingCase{3, 7, 3, -1},
                                           RingCase{0, 5, 0, -1}));

TEST_F(LogTest, EntryKeepsItsOwnCopyAndTheFrameworkTime) {
    ASSERT_TRUE(Log::Init(1000));
    eng::Clock::advance(2.5);
    char text[] = "pause app";
    Log::Set(1, 0, text);
    text[0] = 'X';
    eng::Clock::advance(1.0);

    const Log::Entry* entry = Log::Get(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->text.get(), "pause app");
    // The start of .25 plus 2.5 seconds gives 2.75; the second advance comes after Set and must
    // not show.
    EXPECT_EQ(entry->time.sec, 1'700'000'002);
    EXPECT_EQ(entry->time.usec, 750'000);
    EXPECT_EQ(Log::GetCount(), 1);
}

TEST_F(LogTest, EntryWithoutTextAndDeletedSlots) {
    ASSERT_TRUE(Log::Init(4));
    Log::Set(2, 7, nullptr);
    const Log::Entry* entry = Log::Get(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind, 2);
    EXPECT_EQ(entry->code, 7);
    EXPECT_EQ(entry->text, nullptr);

    write(2);  // slots 1 and 2
    // Delete takes a slot number while Get takes an age. With three entries in slots 0 to 2, slot
    // 1 happens to be age 1 as well.
    Log::Delete(1);
    // This and the next call lie just outside the slots 0 to 3 and must do nothing.
    Log::Delete(-1);
    Log::Delete(4);
    // A deleted slot still counts as an entry: Get returns it, blanked, instead of null.
    EXPECT_EQ(Log::Get(1)->kind, 0);
    EXPECT_EQ(Log::Get(1)->text, nullptr);
    EXPECT_EQ(Log::Get(0)->code, 1) << "other slots untouched";
    EXPECT_EQ(Log::Get(2)->code, 7);
}

TEST_F(LogTest, SecondInitKeepsTheFirstRingAndNothingBeforeInit) {
    Log::Set(1, 0, "lost");
    EXPECT_EQ(Log::Get(0), nullptr);
    ASSERT_TRUE(Log::Init(1000));
    write(1);
    // A second Init is refused and neither resizes nor empties the ring; Terminate has to come
    // first.
    EXPECT_FALSE(Log::Init(5));
    EXPECT_EQ(Log::GetCapacity(), 1000);
    EXPECT_EQ(Log::Get(0)->code, 0);
    Log::Terminate();
    EXPECT_EQ(Log::Get(0), nullptr);
    EXPECT_EQ(Log::GetCount(), 0);
}

}  // namespace
