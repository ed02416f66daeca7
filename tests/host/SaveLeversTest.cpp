// The stored game through the real host: --save-set changes it through the game's save code
// or refuses and leaves it alone; --save-dump and the report show it by the record's names.
#include "HostRun.h"
#include "app/svd/AppSvd.h"

#include <string>

namespace {

namespace fs = std::filesystem;
using app::svd::AppSvd;

class SaveLeversTest : public test::HostRun {
protected:
    fs::path data() const { return dir / "data"; }
    // A set alone goes on to run the game: headless and no frames, so it only stores.
    std::string dataArg() const { return " --headless --frames 0 --data-dir " + data().string(); }

    // The --save-dump output, parsed; an empty object when it does not parse.
    rapidjson::Document dump() const {
        rapidjson::Document doc;
        if (runMirel("--save-dump" + dataArg()) == 0) doc.Parse(output().c_str());
        if (doc.HasParseError() || !doc.IsObject()) doc.SetObject();
        return doc;
    }

    static int check(const std::vector<uint8_t>& bytes) {
        return ruk::svd::Svd::CheckData(bytes.data(), bytes.size(), AppSvd::DATA_VERSION, AppSvd::DATA_SIZE);
    }
};

// "Start me at level 12 with 5,000 points" on a machine without a saved game: a new game is
// made, changed, committed under both keys with valid checks, and the run goes on with it.
TEST_F(SaveLeversTest, SetMakesANewGameCommitsItAndTheRunUsesIt) {
    const fs::path reportPath = dir / "r.json";
    ASSERT_EQ(runMirel("--start-time 1766400000 --data-dir " + data().string() + " --headless --frames 2" +
                       " --report " + reportPath.string() +
                       " --save-set level=12,look=3,nextExp=2200,points=5000,traps.2.stock=4,"
                       "oldboys.14.endTime.usec=999999,entryTimer=1.5,tutorial=2147483647"),
              0)
        << output();

    const auto primary = storedValue(data(), AppSvd::KEY);
    const auto secondary = storedValue(data(), AppSvd::KEY_W);
    ASSERT_TRUE(primary && secondary);
    EXPECT_EQ(*primary, *secondary);
    EXPECT_EQ(check(*primary), ruk::svd::Svd::RESULT_VALID);

    const auto doc = dump();
    ASSERT_TRUE(doc.HasMember("girl")) << output();
    EXPECT_EQ(doc["girl"]["level"].GetInt(), 12);
    EXPECT_EQ(doc["girl"]["look"].GetInt(), 3);
    EXPECT_EQ(doc["girl"]["nextExp"].GetInt(), 2200);
    EXPECT_EQ(doc["points"]["stock"].GetInt(), 5000);
    EXPECT_EQ(doc["traps"].Size(), 19u);
    EXPECT_EQ(doc["traps"][2]["stock"].GetInt(), 4);
    EXPECT_EQ(doc["oldboys"].Size(), 15u);
    EXPECT_EQ(doc["oldboys"][14]["endTime"]["usec"].GetInt(), 999999);
    EXPECT_DOUBLE_EQ(doc["entryTimer"].GetDouble(), 1.5);
    EXPECT_EQ(doc["tutorial"].GetInt(), 2147483647);
    // A new game's defaults are kept.
    EXPECT_EQ(doc["bgmOn"].GetInt(), 1);
    EXPECT_EQ(doc["lastCommit"]["sec"].GetInt(), 1766400000);

    // The run that followed held the changed record.
    const auto run = report(reportPath);
    ASSERT_TRUE(run.HasMember("save") && run["save"].IsObject()) << read(reportPath);
    EXPECT_EQ(run["save"]["girl"]["level"].GetInt(), 12);
    EXPECT_EQ(run["save"]["points"]["stock"].GetInt(), 5000);
}

// A stored game keeps what was not named, and a second set builds on the first.
TEST_F(SaveLeversTest, SetChangesOnlyTheNamedFieldsOfAStoredGame) {
    ASSERT_EQ(runMirel("--save-set level=3,hoihoi.stock=2" + dataArg()), 0) << output();
    ASSERT_EQ(runMirel("--save-set girl.exp=7,settingTrap=19,zombieRecords.47.picked=5" + dataArg()), 0)
        << output();
    const auto doc = dump();
    ASSERT_TRUE(doc.HasMember("girl")) << output();
    EXPECT_EQ(doc["girl"]["level"].GetInt(), 3);
    EXPECT_EQ(doc["girl"]["exp"].GetInt(), 7);
    EXPECT_EQ(doc["hoihoi"]["stock"].GetInt(), 2);
    EXPECT_EQ(doc["settingTrap"].GetInt(), 19);
    EXPECT_EQ(doc["zombieRecords"][47]["picked"].GetInt(), 5);
    EXPECT_EQ(doc["header"]["saveCount"].GetInt(), 3);
}

// Refused: exit 2, the reason, and the stored bytes exactly as they were, also when the bad
// item comes after good ones.
TEST_F(SaveLeversTest, RefusalsLeaveTheStoreUntouched) {
    ASSERT_EQ(runMirel("--save-set level=5" + dataArg()), 0) << output();
    const auto before = storedValue(data(), AppSvd::KEY);
    ASSERT_TRUE(before);
    struct Case {
        const char* set;
        const char* reason;
    };
    const Case cases[] = {
        {"levle=3", "unknown save field \"levle\""},
        {"level=2,traps.19.stock=1", "unknown save field \"traps.19.stock\""},
        {"level=-1", "girl.level=-1: the value must be a whole number from 0 to 2147483647"},
        {"points=2147483648", "points.stock=2147483648"},
        {"oldboys.0.status=5", "the value must be a whole number from 0 to 4"},
        {"settingTrap=20", "from 0 to 19"},
        {"bgmOn=2", "from 0 to 1"},
        {"oldboys.3.endTime.usec=1000000", "from 0 to 999999"},
        {"level=1x", "girl.level=1x"},
        {"entryTimer=inf", "a finite number >= 0"},
        {"level", "\"level\" is not NAME=VALUE"},
        {"level=3,", "\"\" is not NAME=VALUE"},
        {"header.sum=1", "header.sum is kept by the save code"},
        {"lastCommit.sec=1", "lastCommit.sec is kept by the save code"},
        // Levels and looks exist only through the master data's growth rows.
        {"level=14", "level 14 is outside the growth rows (1 to 13)"},
        {"level=2147483647", "level 2147483647 is outside the growth rows"},
        {"level=0", "level 0 is outside the growth rows"},
        {"look=4", "look 4 is not a look of the growth rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        EXPECT_EQ(runMirel(std::string("--save-set ") + c.set + dataArg()), 2);
        EXPECT_NE(output().find(c.reason), std::string::npos) << output();
        EXPECT_EQ(storedValue(data(), AppSvd::KEY), before);
    }
}

TEST_F(SaveLeversTest, RefusalOnAnEmptyDataDirectoryStoresNoGame) {
    EXPECT_EQ(runMirel("--save-set level=-3" + dataArg()), 2);
    EXPECT_FALSE(storedValue(data(), AppSvd::KEY));
    EXPECT_EQ(runMirel("--save-dump" + dataArg()), 1);
    EXPECT_NE(output().find("no saved game"), std::string::npos) << output();
}

}  // namespace
