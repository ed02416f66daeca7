// A new player's launch through the real host: init → logo → title, the boot events, and
// the saved record in the store.
#include "HostRun.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Passed on by launch() and used again in boot(), so the day in the expected label is the day of
// the run.
constexpr long kStart = 1766400000;

// Starts the binary one or more times on the same data directory, then checks the report, the
// output and the store. A later launch in a test goes on from what the earlier one stored there.
class StartupHostTest : public test::HostRun {
protected:
    int launch(const std::string& report) {
        // out.txt is overwritten each time, so output() covers the latest launch only; each report
        // has a name of its own.
        return runMirel("--headless --seconds 12 --seed 3 --start-time " + std::to_string(kStart) +
                        " --data-dir " + data().string() + " --report " + (dir / report).string());
    }
    std::filesystem::path data() const { return dir / "data"; }

    std::optional<std::vector<uint8_t>> stored(const char* key) const { return storedValue(data(), key); }

    // The boot event's label for the run's local day and launch count.
    static std::string boot(int count) {
        // Local time, as the test and the game it starts share one time zone setting. tm_year
        // counts from 1900 and tm_mon from 0, so 125 and 11 are printed as 2025 and 12.
        std::time_t start = kStart;
        std::tm local{};
        localtime_r(&start, &local);
        char label[64];
        std::snprintf(label, sizeof label, "行動/起動/%04d/%02d/%02d(%d回目)/%d", local.tm_year + 1900,
                      local.tm_mon + 1, local.tm_mday, count, count);
        return label;
    }

    // Joins each event as category/action/label/value, in the order reported, so comparing the
    // lists checks the order too. The document needs an "analytics" array: rapidjson asserts on a
    // missing member.
    static std::vector<std::string> events(const rapidjson::Document& doc) {
        std::vector<std::string> out;
        for (const auto& e : doc["analytics"].GetArray()) {
            out.push_back(std::string(e["category"].GetString()) + "/" + e["action"].GetString() + "/" +
                          e["label"].GetString() + "/" + std::to_string(e["value"].GetInt()));
        }
        return out;
    }
};

TEST_F(StartupHostTest, ANewPlayerReachesTheTitleAndTheSaveIsStoredTwice) {
    ASSERT_EQ(launch("first.json"), 0) << output();
    // With no version host set, a first launch has nothing to warn about.
    EXPECT_EQ(output().find("[warning]"), std::string::npos) << output();
    EXPECT_EQ(output().find("[error]"), std::string::npos) << output();
    EXPECT_NE(output().find("[info] no version host set: the version file's default switches are used"),
              std::string::npos)
        << output();
    const auto first = report(dir / "first.json");
    EXPECT_STREQ(first["scene"].GetString(), "TitleScene");
    EXPECT_EQ(events(first), (std::vector<std::string>{"行動/初回起動/初回起動/1", boot(1)}));
    ASSERT_EQ(first["screens"].Size(), 1u);
    EXPECT_STREQ(first["screens"][0].GetString(), "タイトル");

    const auto primary = stored("mirel_svd");
    const auto secondary = stored("mirel_svd_w");
    ASSERT_TRUE(primary && secondary);
    EXPECT_EQ(primary->size(), 1892u);
    EXPECT_EQ(*primary, *secondary);
    // The version is stored lowest byte first: 01 27 08 15 reads as 0x15082701. The top byte is
    // widened to unsigned before its shift, since from 0x80 up it would not fit a signed int.
    const uint32_t version =
        (*primary)[0] | (*primary)[1] << 8 | (*primary)[2] << 16 | uint32_t((*primary)[3]) << 24;
    EXPECT_EQ(version, 0x15082701u);

    // The second launch counts 2 and is no first launch.
    ASSERT_EQ(launch("second.json"), 0) << output();
    const auto second = report(dir / "second.json");
    EXPECT_STREQ(second["scene"].GetString(), "TitleScene");
    EXPECT_EQ(events(second), (std::vector<std::string>{boot(2)}));
}

// One bad growth row would clear the game on every pick and store it: the launch stops before
// anything is stored, naming the table, the row and the rule, and so does --save-set.
TEST_F(StartupHostTest, BadMasterDataStopsTheLaunchAndLeavesTheSaveAlone) {
    ASSERT_EQ(launch("first.json"), 0) << output();
    const auto saved = stored("mirel_svd");
    // Without this, a first launch that stored nothing would let the comparisons below pass as
    // empty against empty.
    ASSERT_TRUE(saved);

    const std::filesystem::path bad = dir / "bad";
    // The database in this root is a copy, so the bad row does not reach the built master data.
    linkResources(bad);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((bad / "db" / "mirel.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "update grow set exp = 0 where level = 3", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string message =
        "master data: table grow, row 3 (level 3): exp must be above 0 on every level but the last";
    const std::string common = " --data-dir " + data().string() + " --resources " + bad.string();
    for (const std::string& args : {"--headless --autoplay --seconds 60" + common,
                                    "--headless --frames 1 --save-set level=2" + common}) {
        SCOPED_TRACE(args);
        // A run ended by a signal gives -1, which is not 0 either; the message check below tells a
        // refusal from a crash.
        EXPECT_NE(runMirel(args), 0);
        EXPECT_NE(output().find(message), std::string::npos) << output();
        EXPECT_EQ(stored("mirel_svd"), saved);
        // Held against the first key's bytes, as a launch stores the same record under both.
        EXPECT_EQ(stored("mirel_svd_w"), saved);
    }
}

TEST_F(StartupHostTest, TemporaryFilesOfAKilledRunAreRemovedAtStart) {
    std::filesystem::create_directories(data());
    const std::filesystem::path stale = data() / "notifications.json.tmp-4242-0";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // launch.
    std::ofstream(stale) << "[";
    ASSERT_EQ(runMirel("--headless --frames 1 --data-dir " + data().string()), 0) << output();
    EXPECT_FALSE(std::filesystem::exists(stale));
}

TEST_F(StartupHostTest, BothKeysDamagedShowsTheAlertThenStartsANewGame) {
    ASSERT_EQ(launch("first.json"), 0) << output();
    {
        // The update has no WHERE, so it damages both keys. substr counts from 1: bytes 1 to 200
        // stay, byte 201 becomes 7F and the rest follows from 202, which keeps the length. The
        // cast is there because || gives text and the value was a blob.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data() / "store.db").c_str(), &db), SQLITE_OK);
        // Any payload byte changed breaks the checksum.
        ASSERT_EQ(
            sqlite3_exec(
                db,
                "UPDATE kv SET value = CAST(substr(value, 1, 200) || X'7F' || substr(value, 202) AS BLOB)",
                nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    ASSERT_EQ(launch("broken.json"), 0) << output();
    const auto broken = report(dir / "broken.json");
    ASSERT_GE(broken["dialogs"].Size(), 1u);
    const auto& alert = broken["dialogs"][0];
    EXPECT_STREQ(alert["message"].GetString(), "セーブデータが壊れています");
    ASSERT_EQ(alert["buttons"].Size(), 1u);
    EXPECT_STREQ(alert["buttons"][0].GetString(), "OK");
    EXPECT_STREQ(alert["answer"].GetString(), "OK");
    EXPECT_STREQ(broken["scene"].GetString(), "TitleScene");
    // A new game: the launch counter starts again.
    EXPECT_EQ(events(broken), (std::vector<std::string>{"行動/初回起動/初回起動/1", boot(1)}));
    const auto primary = stored("mirel_svd");
    ASSERT_TRUE(primary);
    EXPECT_EQ(*primary, *stored("mirel_svd_w"));
}

}  // namespace
