// The built-in player through the real host: a new game played from the title through the
// tutorial and every screen, the same seed giving the same game, and a game that stops moving.
#include "HostRun.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kStart = " --seed 1 --start-time 1766400000";

class AutoplayHostTest : public test::HostRun {
protected:
    // Exit code of an autoplayed run on `data` with its report in `reportFile`.
    int autoplay(const std::string& args, const fs::path& data, const fs::path& reportFile) const {
        // The share reward follows local half-days: the zone is fixed too.
        return runMirel("--headless --autoplay" + std::string(kStart) + " " + args + " --data-dir " +
                        data.string() + " --report " + reportFile.string());
    }

    static std::vector<std::string> timeline(const rapidjson::Value& report, const std::string& what) {
        std::vector<std::string> out;
        for (const auto& e : report["autoplay"]["timeline"].GetArray()) {
            if (e["what"].GetString() == what) out.emplace_back(e["detail"].GetString());
        }
        return out;
    }

    static std::vector<std::string> strings(const rapidjson::Value& list) {
        std::vector<std::string> out;
        for (const auto& s : list.GetArray()) out.emplace_back(s.GetString());
        return out;
    }
};

// From a fresh data directory the player starts a new game, goes through the tutorial step by
// step, then levels the heroine up twice more while it looks into every screen of the game.
// A screen that cannot be opened, a missing picture or a window that cannot be closed fails it.
TEST_F(AutoplayHostTest, ANewGamePlaysThroughTheTutorialAndEveryScreen) {
    setenv("TZ", "UTC", 1);
    const fs::path data = dir / "data";
    ASSERT_EQ(autoplay("--autoplay-until level=4", data, dir / "r.json"), 0) << output();
    const rapidjson::Document r = report(dir / "r.json");
    ASSERT_TRUE(r.HasMember("autoplay")) << output();

    EXPECT_EQ(strings(r["errors"]), std::vector<std::string>{});
    EXPECT_EQ(strings(r["missing"]), std::vector<std::string>{});
    EXPECT_EQ(timeline(r, "tutorial"),
              (std::vector<std::string>{"0→1", "1→2", "2→3", "3→5", "5→6", "6→7", "7→2147483647"}));
    EXPECT_EQ(timeline(r, "level"), (std::vector<std::string>{"0→1", "1→2", "2→3", "3→4"}));
    EXPECT_EQ(timeline(r, "goal"), std::vector<std::string>{"level=4"});
    EXPECT_EQ(r["save"]["girl"]["level"].GetInt(), 4);

    const std::vector<std::string> visited = strings(r["autoplay"]["visited"]);
    for (const char* screen :
         {"TitleScene", "THomeScene/TutorItemScene", "HomeScene/StreetScene", "HomeScene/ItemScene",
          "HomeScene/ItemScene+TrapDetail", "HomeScene/BookOldboyScene", "HomeScene/BookZombieScene",
          "HomeScene/BookGirlScene", "HomeScene/StoryScene", "HomeScene/ShareScene", "HomeScene/MenuScene",
          "HomeScene/ConfigScene", "HomeScene/HelpScene", "HomeScene/PolicyScene",
          "HomeScene/CommercialScene"}) {
        EXPECT_NE(std::find(visited.begin(), visited.end(), screen), visited.end())
            << screen << " never shown";
    }
    // Bought and set: the tutorial's trap at least.
    EXPECT_TRUE(r["autoplay"]["items"].HasMember("2"));
    EXPECT_GT(r["autoplay"]["taps"]["by"]["StreetScene"].GetInt(), 10);

    // Both store keys hold the same whole record.
    const auto first = storedValue(data, "mirel_svd");
    const auto second = storedValue(data, "mirel_svd_w");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->size(), 1892u);
    EXPECT_EQ(first, second);

    // The next run goes on from there, and its play time adds to this one's.
    ASSERT_EQ(autoplay("--autoplay-until level=5", data, dir / "r2.json"), 0) << output();
    const rapidjson::Document r2 = report(dir / "r2.json");
    EXPECT_EQ(timeline(r2, "tutorial"), std::vector<std::string>{});
    EXPECT_EQ(timeline(r2, "level"), std::vector<std::string>{"4→5"});
    EXPECT_GT(r2["autoplay"]["timeline"][0]["t"].GetDouble(), r["autoplay"]["play_seconds"].GetDouble() - 1);
}

// Two runs with one seed, start time and zone play the same game, frame for frame.
TEST_F(AutoplayHostTest, TheSameSeedPlaysTheSameGame) {
    setenv("TZ", "UTC", 1);
    ASSERT_EQ(autoplay("--autoplay-until level=2", dir / "a", dir / "a.json"), 0) << output();
    ASSERT_EQ(autoplay("--autoplay-until level=2", dir / "b", dir / "b.json"), 0) << output();
    const rapidjson::Document a = report(dir / "a.json");
    const rapidjson::Document b = report(dir / "b.json");
    ASSERT_TRUE(a.HasMember("autoplay") && b.HasMember("autoplay"));
    EXPECT_EQ(a["frames"].GetInt64(), b["frames"].GetInt64());
    EXPECT_TRUE(a["autoplay"]["timeline"] == b["autoplay"]["timeline"]);
    EXPECT_TRUE(a["autoplay"]["taps"] == b["autoplay"]["taps"]);
    EXPECT_TRUE(a["save"] == b["save"]);
}

// A game that no longer moves (here: sent to the background and never brought back) ends the
// run with an error that names the screen it stopped on.
TEST_F(AutoplayHostTest, AGameThatStopsMovingFailsNamingItsScreen) {
    EXPECT_EQ(autoplay("--autoplay-until clear --background-at 200 --autoplay-patience 120", dir / "data",
                       dir / "r.json"),
              1);
    const rapidjson::Document r = report(dir / "r.json");
    const std::vector<std::string> errors = strings(r["errors"]);
    ASSERT_EQ(errors.size(), 1u) << output();
    EXPECT_NE(errors[0].find("no progress for 120 s of play; stuck on THomeScene/"), std::string::npos)
        << errors[0];
    // It stopped soon after, not at some far limit.
    EXPECT_LT(r["frames"].GetInt64(), (200 + 200) * 60);
}

}  // namespace
