// A short game played from an input file through the real host: the taps reach the game as a
// finger's would, and the report tells what the game did.
#include "HostRun.h"
#include "home/HomeEvents.h"

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class GameTraceHostTest : public test::HostRun {
protected:
    // Plays `input` for `seconds` on a finished tutorial; the report.
    rapidjson::Document play(const std::string& input, const std::string& save, double seconds) {
        const fs::path file = dir / "input.txt";
        std::ofstream(file) << input;
        const fs::path path = dir / "r.json";
        const int code =
            runMirel("--headless --seed 5 --start-time 1766400000 --seconds " + std::to_string(seconds) +
                     " --data-dir " + (dir / "data").string() + " --report " + path.string() + " --input " +
                     file.string() + " --save-set tutorial=2147483647,level=1,look=1," + save);
        EXPECT_EQ(code, 0) << output();
        return report(path);
    }

    static std::vector<std::string> names(const rapidjson::Value& list, const char* key) {
        std::vector<std::string> out;
        for (const auto& item : list.GetArray()) out.emplace_back(item[key].GetString());
        return out;
    }
};

// The default 621 × 1104 screen: the title's start button, the detail window's close button
// and the level-up banner at the screen's centre.
constexpr const char* kStart = "8 tap 310 848\n";

// A zombie waiting on the street is kicked by a tap on his slot; the pick levels the heroine
// up: the kind's first window, the banner and the level's script follow, in that order.
TEST_F(GameTraceHostTest, APickAndItsLevelUpShowInTheReport) {
    const auto doc = play(std::string(kStart) +
                              "10 tap-oldboy 0   # the zombie\n"
                              "12 tap 310 692    # closes the zombie's window\n"
                              "14 tap 310 503    # the level-up banner\n",
                          "exp=14,nextExp=15,oldboys.0.status=3,oldboys.0.oldboyId=1,oldboys.0.zombieId=1,"
                          "oldboys.0.x=600,oldboys.0.y=-900",
                          18);
    ASSERT_TRUE(doc.HasMember("save") && doc["save"].IsObject()) << output();

    ASSERT_EQ(doc["subscenes"].Size(), 1u);
    EXPECT_STREQ(doc["subscenes"][0]["class"].GetString(), "StreetScene");
    EXPECT_STREQ(doc["subscenes"][0]["tag"].GetString(), "0x31000000");

    const auto events = names(doc["events"], "name");
    const std::vector<std::string> expected = {mirel::event::UPDATE_NAVIGATOR, mirel::event::KICKED_ZOMBIE,
                                               mirel::event::UPDATE_NAVIGATOR,
                                               mirel::event::CLOSE_ZOMBIE_DETAIL};
    ASSERT_GE(events.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 4), expected);
    // The kick comes after the tap at 10 s, in the frame it happens.
    EXPECT_GT(doc["events"][1]["frame"].GetInt(), 600);
    EXPECT_LE(doc["events"][1]["frame"].GetInt(), doc["events"][2]["frame"].GetInt());

    ASSERT_GE(doc["popups"].Size(), 2u);
    EXPECT_STREQ(doc["popups"][0]["class"].GetString(), "ZombieDetail");
    ASSERT_GE(doc["popups"][0]["texts"].Size(), 1u);
    EXPECT_STREQ(doc["popups"][0]["texts"][0].GetString(), "ハトゾンビ");
    EXPECT_STREQ(doc["popups"][1]["class"].GetString(), "LevelupTelop");

    ASSERT_EQ(doc["scripts"].Size(), 1u);
    EXPECT_STRNE(doc["scripts"][0]["name"].GetString(), "");

    const auto& save = doc["save"];
    EXPECT_EQ(save["girl"]["level"].GetInt(), 2);
    EXPECT_EQ(save["zombieRecords"][1]["picked"].GetInt(), 1);
    EXPECT_GT(save["points"]["stock"].GetInt(), 0);
    EXPECT_EQ(save["oldboys"][0]["status"].GetInt(), 0);
}

// A drag on a crouching old man moves him where the finger goes; a slot with nobody in it
// is logged and skipped.
TEST_F(GameTraceHostTest, ADragMovesACrouchingOldManAndAFreeSlotIsSkipped) {
    const auto doc = play(std::string(kStart) +
                              "10 drag 300 503 150 700 0.5\n"
                              "11 tap-oldboy 7\n",
                          "oldboys.1.status=2,oldboys.1.oldboyId=1,oldboys.1.zombieId=1,oldboys.1.x=600,"
                          "oldboys.1.y=-900,oldboys.1.duration=100,oldboys.1.endTime.sec=2000000000",
                          12);
    ASSERT_TRUE(doc.HasMember("save") && doc["save"].IsObject()) << output();
    const auto& dragged = doc["save"]["oldboys"][1];
    EXPECT_EQ(dragged["status"].GetInt(), 2);
    // 150 pixels left and 197 down on a half-size screen.
    EXPECT_FLOAT_EQ(dragged["x"].GetFloat(), 300.f);
    EXPECT_FLOAT_EQ(dragged["y"].GetFloat(), -1294.f);
    bool skipped = false;
    for (const auto& w : doc["warnings"].GetArray()) {
        skipped =
            skipped || std::string(w.GetString()).find("input line 3: street slot 7") != std::string::npos;
    }
    EXPECT_TRUE(skipped);
}

TEST_F(GameTraceHostTest, AMalformedInputLineStopsBeforeTheGameStarts) {
    const fs::path file = dir / "input.txt";
    std::ofstream(file) << "# fine\n1 tap 10 10\n2 tapp 10 10\n";
    EXPECT_EQ(runMirel("--headless --frames 10 --data-dir " + (dir / "data").string() + " --report " +
                       (dir / "r.json").string() + " --input " + file.string()),
              2);
    EXPECT_NE(output().find("line 3: unknown event \"tapp\""), std::string::npos) << output();
    EXPECT_FALSE(fs::exists(dir / "r.json"));
    EXPECT_FALSE(fs::exists(dir / "data"));
}

}  // namespace
