/*
 * Tests the save record: how it is created, written under two keys, loaded, repaired from the
 * second copy, and corrected when the device clock has gone back. A game starts with Load(), then
 * Init() and Commit() with commits enabled, and later objects load what the store holds. Store and
 * clock are shared by the whole process, so tests set the time explicitly and use fresh AppSvd
 * objects to read back. Fields are checked at fixed byte offsets, which makes the layout of
 * SvdData part of what is tested: moving a field would also make existing saves unreadable.
 */
#include "SaveStoreTest.h"
#include "app/svd/AppSvd.h"
#include "data/DTrap.h"
#include "framework/sys/Time.h"

#include "engine/fs/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using app::svd::AppSvd;
using app::svd::SvdData;
using app::svd::TrapRecord;

// Below 2147483647, because the record keeps its seconds in 32-bit signed fields.
constexpr int64_t kNow = 1'700'000'000;

class AppSvdTest : public test::SaveStoreTest {
protected:
    [[nodiscard]] int64_t startSeconds() const override { return kNow; }
    // A quarter second rather than zero, so that the borrow and carry of microseconds show in the
    // resume tests.
    [[nodiscard]] int64_t startMicroseconds() const override { return 250'000; }

    // A new game as the start-up scene makes it: created and committed.
    static void newGame(AppSvd& svd) {
        // Expects a store without a record, for which Load() returns 1. Load() also sets m_Loaded,
        // and commits are enabled before Commit() because it would otherwise write nothing.
        EXPECT_EQ(svd.Load(), 1);
        svd.m_CommitEnabled = true;
        svd.Init();
        svd.Commit();
    }

    // Takes the raw bytes of the whole record, so comparisons cover fields that no test names.
    static std::vector<uint8_t> bytesOf(const SvdData& data) {
        const auto* p = reinterpret_cast<const uint8_t*>(&data);
        return {p, p + sizeof data};
    }
};

// Copies four bytes in the machine's own order, which avoids reading through a misaligned pointer.
// offset + 4 must not go past the end of `bytes`.
int32_t wordAt(const std::vector<uint8_t>& bytes, size_t offset) {
    int32_t v = 0;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

TEST_F(AppSvdTest, NewGameIsStoredUnderBothKeysWithItsDefaults) {
    AppSvd svd;
    newGame(svd);

    const std::optional<std::vector<uint8_t>> primary = store().getData(AppSvd::KEY);
    ASSERT_TRUE(primary.has_value());
    EXPECT_EQ(store().getData(AppSvd::KEY_W), primary);
    ASSERT_EQ(primary->size(), 1892U);
    const std::vector<uint8_t>& b = *primary;
    EXPECT_EQ(static_cast<uint32_t>(wordAt(b, 0)), 0x15082701U);
    // The record carries its own size, the same 1892 as the length of the stored value.
    EXPECT_EQ(wordAt(b, 4), 1892);
    EXPECT_EQ(wordAt(b, 8), 2);  // 1 at creation, +1 for the save
    EXPECT_EQ(wordAt(b, 16), kNow);
    EXPECT_EQ(wordAt(b, 164), 9);
    EXPECT_EQ(wordAt(b, 168), 9);
    EXPECT_EQ(b[172], 1);
    EXPECT_EQ(b[173], 1);
    EXPECT_EQ(b[174], 1);
    EXPECT_EQ(b[175], 0);
    EXPECT_EQ(wordAt(b, 1820), kNow);  // lastCommit
    EXPECT_EQ(wordAt(b, 1824), 250'000);
    // Everything else of the payload starts at zero.
    for (size_t offset = 176; offset < 1892; offset += 4) {
        // These two words are lastCommit, checked above. ASSERT stops at the first wrong word, as
        // a shifted layout would otherwise report hundreds.
        if (offset != 1820 && offset != 1824) {
            ASSERT_EQ(wordAt(b, offset), 0) << "offset " << offset;
        }
    }
    EXPECT_TRUE(svd.isTutorial());
    EXPECT_FALSE(svd.isReviewed());

    // A second object proves the round trip: 2 means a record was found, and its memory equals the
    // stored bytes.
    AppSvd again;
    EXPECT_EQ(again.Load(), 2);
    EXPECT_EQ(bytesOf(again.m_Data), b);
}

// The states a stored copy can be in. Absent has no key, while EmptyValue has a key with zero
// bytes; Load() must treat both, and Deleted, as no record.
enum class Stored {
    Absent,
    EmptyValue,
    Valid,
    Deleted,
    SumDamaged,
    Check2,
    Check3,
    Check4,
    Short,
    OtherVersion
};

struct LoadCase {
    // Also used as the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* what;
    Stored primary;
    Stored secondary;
    // What Load() returns: 1 for nothing stored, 2 for a record found, 0x8004 for damage and
    // 0x8005 for another version.
    int expected;
    // True when the first key must hold a copy of the second one's value afterwards.
    bool primaryRepaired;
};

void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.what;
}

class AppSvdLoad : public AppSvdTest, public ::testing::WithParamInterface<LoadCase> {
protected:
    // The stored value of each kind, made from a good record.
    static std::optional<std::vector<uint8_t>> valueOf(Stored kind, const std::vector<uint8_t>& good) {
        std::vector<uint8_t> v = good;
        auto put = [&v](size_t offset, uint32_t word) { std::memcpy(v.data() + offset, &word, 4); };
        switch (kind) {
            case Stored::Absent:
                return std::nullopt;
            case Stored::EmptyValue:
                return std::vector<uint8_t>{};
            case Stored::Valid:
                return v;
            case Stored::Deleted:
                // All zeros and shorter than a record. Found under both keys it gives 1, not the
                // damage code.
                return std::vector<uint8_t>(164, 0);
            case Stored::SumDamaged:
                // Flipping one bit keeps the length and the header, so nothing but the sum over
                // the contents can reveal it.
                v[1000] ^= 0x10;
                return v;
            case Stored::Check2:
                // Adding 1 is certain to differ from the right value. The next two cases do the
                // same at 28 and 32, so that each check is shown to matter by itself.
                put(24, static_cast<uint32_t>(wordAt(v, 24)) + 1);
                return v;
            case Stored::Check3:
                put(28, static_cast<uint32_t>(wordAt(v, 28)) + 1);
                return v;
            case Stored::Check4:
                put(32, static_cast<uint32_t>(wordAt(v, 32)) + 1);
                return v;
            case Stored::Short:
                v.resize(1000);
                return v;
            case Stored::OtherVersion:
                put(0, 0x14010101U);
                return v;
        }
        return std::nullopt;
    }
};

TEST_P(AppSvdLoad, FindsTheRecordOrReportsWhy) {
    const LoadCase& c = GetParam();
    AppSvd writer;
    newGame(writer);
    // A new game has level 0, so the 7 read back below can come from this record and not from
    // defaults.
    writer.getGirlState()->level = 7;  // a record that differs from a new one
    writer.Commit();
    const std::vector<uint8_t> good = *store().getData(AppSvd::KEY);
    // Both keys are cleared first, so that an Absent case leaves its key truly missing and not
    // holding the writer's record.
    store().remove(AppSvd::KEY);
    store().remove(AppSvd::KEY_W);

    const std::optional<std::vector<uint8_t>> primary = valueOf(c.primary, good);
    const std::optional<std::vector<uint8_t>> secondary = valueOf(c.secondary, good);
    if (primary) {
        store().setData(AppSvd::KEY, *primary);
    }
    if (secondary) {
        store().setData(AppSvd::KEY_W, *secondary);
    }
    store().flush();

    AppSvd svd;
    EXPECT_FALSE(svd.m_Loaded);
    EXPECT_EQ(svd.Load(), c.expected);
    // Set after failures too: it says that loading has been done, not that a record was found.
    EXPECT_TRUE(svd.m_Loaded);
    if (c.expected == 2) {
        EXPECT_EQ(bytesOf(svd.m_Data), good);
        EXPECT_EQ(svd.getGirlState()->level, 7);
    } else {
        EXPECT_EQ(svd.m_Data.header.version, 0U);  // nothing copied in
    }
    // The repair is flushed: it survives closing the store.
    store().close();
    // The second key is compared in both branches' wake and must be unchanged: repair goes from
    // the second copy to the first, not the other way.
    if (c.primaryRepaired) {
        EXPECT_EQ(store().getData(AppSvd::KEY), secondary);
    } else {
        EXPECT_EQ(store().getData(AppSvd::KEY), primary);
    }
    EXPECT_EQ(store().getData(AppSvd::KEY_W), secondary);
}

// Another version under the first key ends the search with 0x8005, even beside a valid second
// copy. Found under the second key, it is still copied to the first, although Load() reports
// 0x8005. A valid first copy leaves a damaged second one as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppSvdLoad,
    ::testing::Values(LoadCase{"nothing_stored", Stored::Absent, Stored::Absent, 1, false},
                      LoadCase{"both_deleted", Stored::Deleted, Stored::Deleted, 1, false},
                      LoadCase{"empty_values", Stored::EmptyValue, Stored::EmptyValue, 1, false},
                      LoadCase{"primary_valid", Stored::Valid, Stored::SumDamaged, 2, false},
                      LoadCase{"primary_damaged", Stored::SumDamaged, Stored::Valid, 2, true},
                      LoadCase{"primary_absent", Stored::Absent, Stored::Valid, 2, true},
                      LoadCase{"primary_empty", Stored::EmptyValue, Stored::Valid, 2, true},
                      LoadCase{"primary_deleted", Stored::Deleted, Stored::Valid, 2, true},
                      LoadCase{"primary_check2", Stored::Check2, Stored::Valid, 2, true},
                      LoadCase{"damaged_and_absent", Stored::SumDamaged, Stored::Absent, 0x8004, false},
                      LoadCase{"both_damaged", Stored::SumDamaged, Stored::Check4, 0x8004, false},
                      LoadCase{"check3_only", Stored::Check3, Stored::Deleted, 0x8004, false},
                      LoadCase{"short_value", Stored::Short, Stored::Absent, 0x8004, false},
                      LoadCase{"other_version", Stored::OtherVersion, Stored::Valid, 0x8005, false},
                      LoadCase{"other_version_in_secondary", Stored::Absent, Stored::OtherVersion, 0x8005,
                               true}),
    [](const ::testing::TestParamInfo<LoadCase>& tc) { return std::string(tc.param.what); });

// Runs `body` in a child that ends without closing the store, as a killed app
// would: only what was flushed survives. The child's exit code is its answer.
template <typename Body>
int inDyingChild(Body body) {
    eng::KeyValueStore::getInstance().close();  // no connection may cross the fork
    const pid_t child = ::fork();
    // _exit() skips destructors and exit handlers, which could otherwise flush the store. The
    // verdict has to be in the returned code, since test results recorded in the child stay in its
    // own memory.
    if (child == 0) {
        ::_exit(body());
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    // A child ended by a signal gives -1, which no exit code equals, so a crash cannot pass for
    // success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A commit is written on the store's writer thread; going to the background or quitting
// flushes, which waits for it. A repair at load is written at once.
TEST_F(AppSvdTest, CommitIsOnDiskOnceFlushedAndRepairAtOnce) {
    EXPECT_EQ(inDyingChild([] {
                  AppSvd svd;
                  newGame(svd);
                  svd.getGirlState()->level = 3;
                  svd.Commit();
                  eng::KeyValueStore::getInstance().flush();
                  return 0;
              }),
              0);
    const std::vector<uint8_t> good = *store().getData(AppSvd::KEY);
    ASSERT_EQ(store().getData(AppSvd::KEY_W), good);

    // The first copy is damaged while the second stays good, so the next child has something to
    // repair.
    std::vector<uint8_t> damaged = good;
    damaged[500] ^= 1;
    store().setData(AppSvd::KEY, damaged);
    store().flush();
    // This child does not flush. If Load() left its repair to the writer thread, the damaged bytes
    // could still be there when the parent looks.
    EXPECT_EQ(inDyingChild([] {
                  AppSvd svd;
                  return svd.Load() == 2 && svd.getGirlState()->level == 3 ? 0 : 1;
              }),
              0);
    EXPECT_EQ(store().getData(AppSvd::KEY), good);
}

TEST_F(AppSvdTest, LoadRestartsThePlayClockAfterTheStoredTime) {
    AppSvd writer;
    newGame(writer);
    eng::Clock::advance(100.0);
    // The play clock takes in the advanced time here; without the update the commit would not
    // store the 100 seconds.
    ruk::sys::Time::Update();
    writer.Commit();
    const int32_t stored = writer.m_Data.header.playTime;
    ASSERT_GE(stored, 100);

    // Restarting Time stands for a new process, whose play clock knows nothing of the earlier
    // session until Load() sets it.
    ruk::sys::Time::Terminate();
    ASSERT_TRUE(ruk::sys::Time::Init());
    AppSvd svd;
    ASSERT_EQ(svd.Load(), 2);
    EXPECT_EQ(ruk::sys::Time::GetPlayTime(), stored + 1);
}

// The clock is not advanced between the commits, so the two seconds come from the minimum step
// alone. Play time therefore grows with each save even when saves follow at once.
TEST_F(AppSvdTest, EverySaveAddsAtLeastOneSecondOfPlay) {
    AppSvd svd;
    newGame(svd);
    const int32_t first = svd.m_Data.header.playTime;
    const int32_t count = svd.m_Data.header.saveCount;
    svd.Commit();
    svd.Commit();
    EXPECT_GE(svd.m_Data.header.playTime, first + 2);
    EXPECT_EQ(svd.m_Data.header.saveCount, count + 2);
}

TEST_F(AppSvdTest, DisabledCommitOnlyStampsTheTime) {
    AppSvd svd;
    newGame(svd);
    const std::vector<uint8_t> stored = *store().getData(AppSvd::KEY);
    svd.m_CommitEnabled = false;
    svd.getGirlState()->exp = 55;
    eng::Clock::advance(30.5);
    svd.Commit();
    // From .250000, 30.5 seconds on gives 30 whole seconds and 750000 microseconds. The stamp is
    // made in memory while the stored copies stay as they were.
    EXPECT_EQ(svd.m_Data.lastCommit.sec, kNow + 30);
    EXPECT_EQ(svd.m_Data.lastCommit.usec, 750'000);
    store().close();
    EXPECT_EQ(store().getData(AppSvd::KEY), stored);
    EXPECT_EQ(store().getData(AppSvd::KEY_W), stored);
    // The backup still holds the last stored state.
    svd.Rollback();
    EXPECT_EQ(svd.getGirlState()->exp, 0);
}

TEST_F(AppSvdTest, PauseCommitsOnlyOnceLoaded) {
    AppSvd svd;
    // Enabled from the start, so that the missing load is the one thing holding the commit back.
    svd.m_CommitEnabled = true;
    svd.pause();
    svd.resume();
    EXPECT_EQ(svd.m_Data.lastCommit.sec, 0);
    EXPECT_FALSE(svd.m_AwayTimePending);
    EXPECT_FALSE(store().getData(AppSvd::KEY).has_value());

    newGame(svd);
    eng::Clock::advance(5.0);
    svd.pause();
    EXPECT_EQ(svd.m_Data.lastCommit.sec, kNow + 5);
    // Reads lastCommit from the stored bytes, which shows that pause() wrote the record and did
    // not just stamp it.
    EXPECT_EQ(wordAt(*store().getData(AppSvd::KEY), 1820), kNow + 5);
}

TEST_F(AppSvdTest, ItemRecordsByIdAndNoneForOthers) {
    AppSvd svd;
    const auto* base = reinterpret_cast<const uint8_t*>(&svd.m_Data);
    // Offsets are taken from the start of the record. Init() is not needed, since addresses do not
    // depend on the contents.
    auto offsetOf = [base](const void* p) { return static_cast<const uint8_t*>(p) - base; };
    struct Case {
        int id;
        std::ptrdiff_t offset;  // -1: none
    };
    // Ids from 1 to 19 lie 24 bytes apart from 1248, so id 19 is at 1248 + 18 * 24 = 1680. The
    // special records follow at 1704, 1728 and 1752 under negative ids, not in id order; 0 and the
    // gap at -3 give null.
    for (const Case& c : {Case{1, 1248}, Case{2, 1272}, Case{19, 1680}, Case{-1, 1728}, Case{-2, 1704},
                          Case{-4, 1752}, Case{0, -1}, Case{20, -1}, Case{-3, -1}, Case{-5, -1}}) {
        SCOPED_TRACE(c.id);
        const TrapRecord* record = svd.getTrapRecord(c.id);
        if (c.offset < 0) {
            EXPECT_EQ(record, nullptr);
        } else {
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(offsetOf(record), c.offset);
        }
    }
    EXPECT_EQ(offsetOf(svd.getOldboyRecord(0)), 864);
    // Twenty records of 8 bytes fill 864 to 1023, so the last kind ends right where the zombie
    // records begin. A kind one too high would read a zombie's record if it were not refused.
    EXPECT_EQ(offsetOf(&svd.getOldboyRecord(19)->bitten), 864 + 19 * 8 + 4);
    EXPECT_EQ(offsetOf(svd.getZombieRecord(47)), 1024 + 47 * 4);
    for (int kind : {-1, 20, 1000}) {
        EXPECT_EQ(svd.getOldboyRecord(kind), nullptr) << kind;
    }
    for (int kind : {-1, 48}) {
        EXPECT_EQ(svd.getZombieRecord(kind), nullptr) << kind;
    }
    EXPECT_EQ(offsetOf(svd.getGirlState()), 176);
}

TEST_F(AppSvdTest, CountersAndFlags) {
    AppSvd svd;
    svd.Init();
    // False reads the counter; true adds one first and returns the new value.
    EXPECT_EQ(svd.getPickedOldboyKind(false), 0);
    EXPECT_EQ(svd.getPickedOldboyKind(true), 1);
    EXPECT_EQ(svd.getPickedOldboyKind(true), 2);
    EXPECT_EQ(svd.getPickedZombieKind(true), 1);
    EXPECT_EQ(svd.m_Data.oldboyKinds, 2);
    EXPECT_EQ(svd.m_Data.zombieKinds, 1);
    EXPECT_EQ(svd.getBootCount(true), 1);
    EXPECT_EQ(svd.getBootCount(false), 1);

    svd.setTutorial(8);
    // Any step short of TUTORIAL_FINISHED, like 8 here, still counts as being in the tutorial.
    EXPECT_TRUE(svd.isTutorial());
    svd.setTutorial(AppSvd::TUTORIAL_FINISHED);
    EXPECT_FALSE(svd.isTutorial());
    svd.m_Data.reviewCount = 1;
    EXPECT_TRUE(svd.isReviewed());
    svd.m_Data.settingTrap = 4;
    EXPECT_EQ(svd.getSettingTrap(), 4);
}

TEST_F(AppSvdTest, PointsBalanceSaturates) {
    AppSvd svd;
    svd.Init();
    EXPECT_EQ(svd.addPoints(120), 120);
    svd.m_Data.points.stock = 2147483000;
    // 2147483000 + 1000 would pass the 32-bit limit by 353 and wrap to a negative balance, so the
    // sum is held at 2147483647. Adding to a full balance must leave it there.
    EXPECT_EQ(svd.addPoints(1000), 2147483647);
    EXPECT_EQ(svd.addPoints(2147483647), 2147483647);
    // The points item id leads to the same field as m_Data.points, so both views show one balance.
    EXPECT_EQ(svd.getTrapRecord(ITEM_POINTS)->stock, 2147483647);
}

// Local dates in UTC so the day boundaries are known.
class AppSvdBoot : public AppSvdTest {
protected:
    void SetUp() override {
        AppSvdTest::SetUp();
        // Copied into a string at once, because the pointer from getenv() may not survive the
        // setenv() below.
        if (const char* old = std::getenv("TZ")) {
            m_oldTz = old;
        }
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
    }
    void TearDown() override {
        // An empty string stands for a variable that was not set, so it is removed again instead
        // of being set to nothing.
        if (m_oldTz.empty()) {
            ::unsetenv("TZ");
        } else {
            ::setenv("TZ", m_oldTz.c_str(), 1);
        }
        ::tzset();
        AppSvdTest::TearDown();
    }
    std::string m_oldTz;
};

TEST_F(AppSvdBoot, CountsLaunchesPerLocalDay) {
    struct Launch {
        int64_t at;  // UTC seconds
        int expected;
    };
    const int64_t dec31 = 1767139200;  // 2025-12-31 00:00
    const int64_t day = 86400;
    AppSvd svd;
    svd.Init();
    // One record goes through all launches, each judged against the day stored by the last. 80000
    // seconds is 22:13:20, still the same day, so the count reaches 2; a minute past the next
    // midnight it starts again at 1.
    for (const Launch& l : {Launch{dec31 + 3600, 1}, Launch{dec31 + 80000, 2},
                            Launch{dec31 + day + 60, 1},  // new year: day of year smaller, year later
                            Launch{dec31 + day + 7200, 2}, Launch{dec31 + 2 * day, 1}}) {
        eng::Clock::set({l.at, 0});
        std::tm local{};
        EXPECT_EQ(svd.getBootCountOfToday(&local, true), l.expected) << l.at;
        EXPECT_EQ(local.tm_yday, svd.m_Data.bootYday);
        EXPECT_EQ(local.tm_year, svd.m_Data.bootYear);
    }
    // tm_year counts from 1900 and tm_yday from 0, so 126 and 1 mean 2 January 2026.
    EXPECT_EQ(svd.m_Data.bootYear, 126);
    EXPECT_EQ(svd.m_Data.bootYday, 1);
    // Without increment nothing changes and `out` is left alone.
    std::tm untouched{};
    // A marker that no launch here would produce, to show that the call does not write to `out`.
    untouched.tm_year = -1;
    EXPECT_EQ(svd.getBootCountOfToday(&untouched, false), 1);
    EXPECT_EQ(untouched.tm_year, -1);
}

class AppSvdResume : public AppSvdTest {
protected:
    // A committed game with one crouching old man (10 minutes left), one walking,
    // a trap and the hoihoi in effect.
    void SetUp() override {
        AppSvdTest::SetUp();
        newGame(m_svd);
        auto& crouching = m_svd.m_Data.oldboys[3];
        // Slot 3 is the one whose times must move on resume. Slot 4, in another status, is the
        // control that must not.
        crouching.status = OldboyStatus::CROUCH;
        crouching.startTime = {static_cast<int32_t>(kNow - 1200), 100'000};
        crouching.endTime = {static_cast<int32_t>(kNow + 600), 900'000};
        auto& walking = m_svd.m_Data.oldboys[4];
        walking.status = OldboyStatus::NORMAL;
        walking.endTime = {static_cast<int32_t>(kNow + 5), 0};
        m_svd.m_Data.settingTrap = 6;
        // Trap ids start at 1, so this is traps[5], the name used in the checks.
        m_svd.getTrapRecord(6)->endTime = {static_cast<int32_t>(kNow + 3600), 0};
        m_svd.m_Data.hoihoi.endTime = {static_cast<int32_t>(kNow + 60), 0};
        m_svd.m_Data.powder.endTime = {static_cast<int32_t>(kNow + 60), 0};
        m_svd.Commit();  // lastCommit = kNow.250000
        // Taken after the commit, so that it includes the lastCommit stamp that resume() measures
        // from.
        m_before = m_svd.m_Data;
    }

    AppSvd m_svd;
    SvdData m_before{};
};

TEST_F(AppSvdResume, ClockSetBackKeepsTheTimeLeft) {
    // 30 minutes away, but the device clock went back one hour meanwhile.
    eng::Clock::set({kNow + 1800 - 3600, 500'000});
    // The clock now reads earlier than lastCommit, which is what makes resume() shift the
    // deadlines and count no time away.
    m_svd.resume();
    const SvdData& d = m_svd.m_Data;
    EXPECT_FALSE(m_svd.m_AwayTimePending);

    // now + (deadline - lastCommit), with the microsecond borrow and carry.
    const int64_t now = kNow - 1800;
    EXPECT_EQ(d.oldboys[3].endTime.sec, now + 600 + 1);  // 900000 - 250000 + 500000 carries
    EXPECT_EQ(d.oldboys[3].endTime.usec, 150'000);
    // 100000 - 250000 borrows a second, and adding 500000 pays it back: the seconds come out at
    // now - 1200 with 350000 microseconds.
    EXPECT_EQ(d.oldboys[3].startTime.sec, now - 1200);  // 100000 - 250000 + 500000
    EXPECT_EQ(d.oldboys[3].startTime.usec, 350'000);
    EXPECT_EQ(d.traps[5].endTime.sec, now + 3600);  // 500000 + 0 - 250000: no borrow
    EXPECT_EQ(d.traps[5].endTime.usec, 250'000);
    EXPECT_EQ(d.hoihoi.endTime.sec, now + 60);
    EXPECT_EQ(d.hoihoi.endTime.usec, 250'000);
    // Ten minutes remain for the old man, as when the game was left.
    const double left =
        (d.oldboys[3].endTime.sec + d.oldboys[3].endTime.usec / 1e6) - eng::Clock::nowSeconds();
    // 600.9 seconds were set and the commit came at 0.25, which leaves 600.65.
    EXPECT_NEAR(left, 600.65, 1e-6);

    // Not deadlines: other slots, the powder, and lastCommit itself.
    EXPECT_EQ(d.oldboys[4].endTime.sec, m_before.oldboys[4].endTime.sec);
    EXPECT_EQ(d.powder.endTime.sec, m_before.powder.endTime.sec);
    EXPECT_EQ(d.lastCommit.sec, m_before.lastCommit.sec);
    EXPECT_EQ(d.lastCommit.usec, m_before.lastCommit.usec);
}

TEST_F(AppSvdResume, ClockMovedForwardLetsDeadlinesPass) {
    eng::Clock::set({kNow + 3600, 0});
    m_svd.resume();
    EXPECT_TRUE(m_svd.m_AwayTimePending);
    const SvdData& d = m_svd.m_Data;
    // With the clock ahead of lastCommit the whole record stays byte for byte as it was;
    // m_AwayTimePending is what tells the game to deal with the time away.
    EXPECT_EQ(std::memcmp(&d, &m_before, sizeof d), 0);
    // His end time has passed: the street turns him into a zombie.
    EXPECT_LT(d.oldboys[3].endTime.sec, eng::Clock::now().sec);
}

TEST_F(AppSvdResume, UnsetTrapAndHoihoiAreNotMoved) {
    // 0 means no trap is set, so trap 6 must keep its deadline although it has one. The zero time
    // of the hoihoi means it is not in effect; shifting it would turn it into a nonzero time.
    m_svd.m_Data.settingTrap = 0;
    m_svd.m_Data.hoihoi.endTime = {0, 0};
    m_svd.getTrapRecord(6)->endTime = {static_cast<int32_t>(kNow + 3600), 0};
    // There was no commit after these changes, so lastCommit is still kNow and the clock counts as
    // set back by an hour.
    eng::Clock::set({kNow - 3600, 0});
    m_svd.resume();
    EXPECT_EQ(m_svd.m_Data.hoihoi.endTime.sec, 0);
    EXPECT_EQ(m_svd.m_Data.hoihoi.endTime.usec, 0);
    EXPECT_EQ(m_svd.getTrapRecord(6)->endTime.sec, kNow + 3600);
}

}  // namespace
