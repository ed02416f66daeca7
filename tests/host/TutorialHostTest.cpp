// A new player's first game through the real host, played from an input file on a fresh data
// directory: title, the whole tutorial, the normal home scene; and a run that ends in the
// middle of a step, started again.
#include "HostRun.h"
#include "home/HomeEvents.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string at(double seconds, const std::string& what) {
    char time[32];
    std::snprintf(time, sizeof time, "%.2f ", seconds);
    return time + what + "\n";
}

// A player who does not read the arrow but tries everything, over and over: each tap below
// does what the tutorial asks at one moment and must do nothing at the others. On the
// default 621 x 1104 screen.
constexpr const char* kTries[] = {
    "tap-oldboy 0", "tap-oldboy 1", "tap-oldboy 2",  // bite the walking, kick the turned
    "tap 310 692",                                   // close an old man's or a zombie's first window
    "tap 188 945",                                   // the navigator's items
    "tap 530 474",  // the trap's buy button (the list opens scrolled), or the powder's use
    "tap 422 692",  // the purchase window's OK
    "tap 530 545",  // the trap's use button
    "tap 430 945",  // the navigator's share: off throughout the tutorial
};

// The title's start button, then the tries, each between two taps on the sky above the bar,
// where nothing but a script's reader takes them: they read the scripts on.
std::string tutorialInput(double end) {
    std::string input = at(8, "tap 310 848");
    size_t k = 0;
    for (double t = 9; t < end; t += 0.5, ++k) {
        input += at(t, "tap 20 30");
        input += at(t + 0.25, kTries[k % std::size(kTries)]);
    }
    return input;
}

class TutorialHostTest : public test::HostRun {
protected:
    fs::path data() const { return dir / "data"; }

    // Plays `input` for `seconds` on the data directory; the report.
    rapidjson::Document play(const std::string& input, double seconds, const std::string& name) {
        const fs::path file = dir / (name + "-input.txt");
        std::ofstream(file) << input;
        const fs::path path = dir / (name + ".json");
        const int code = runMirel("--headless --seed 5 --start-time 1766400000 --seconds " +
                                  std::to_string(seconds) + " --data-dir " + data().string() + " --report " +
                                  path.string() + " --input " + file.string());
        EXPECT_EQ(code, 0) << output();
        return report(path);
    }

    // The stored game, as --save-dump prints it.
    rapidjson::Document stored() const {
        rapidjson::Document doc;
        if (runMirel("--save-dump --headless --frames 0 --data-dir " + data().string()) == 0)
            doc.Parse(output().c_str());
        if (doc.HasParseError() || !doc.IsObject()) doc.SetObject();
        return doc;
    }

    // The tutorial's scripts in the order they started; each must have run to its end.
    static std::vector<std::string> tutorialScripts(const rapidjson::Value& scripts) {
        std::vector<std::string> out;
        for (const auto& run : scripts.GetArray()) {
            const std::string name = run["name"].GetString();
            if (name != "prologue" && name.rfind("tutor", 0) != 0) continue;
            EXPECT_TRUE(run["end"].IsString() && std::string(run["end"].GetString()) == "finished") << name;
            out.push_back(name);
        }
        return out;
    }

    // The counts the tutorial asked its street for.
    static std::vector<int> entries(const rapidjson::Value& events) {
        std::vector<int> out;
        for (const auto& e : events.GetArray()) {
            if (std::string(e["name"].GetString()) == mirel::event::ENTRY_OLDBOY)
                out.push_back(e["n"].GetInt());
        }
        return out;
    }

    // Street slots by status: walking (1), and bitten, crouching (2) or turned (3).
    static int slots(const rapidjson::Value& save, int from, int to) {
        int n = 0;
        for (const auto& slot : save["oldboys"].GetArray()) {
            const int status = slot["status"].GetInt();
            n += status >= from && status <= to ? 1 : 0;
        }
        return n;
    }
    static int walking(const rapidjson::Value& save) { return slots(save, 1, 1); }
    static int bitten(const rapidjson::Value& save) { return slots(save, 2, 3); }

    // Seconds into the tutorial's play at which step 4 is under way, whatever the scripts'
    // length: a probe of the same play finds the first bite after step 4's old men were asked
    // for (the second pair), and a run ended a second later stops in the middle of the step.
    double middleOfStep4() {
        const auto probe = play(tutorialInput(600), 600, "probe");
        fs::remove_all(data());
        int pairs = 0;
        for (const auto& e : probe["events"].GetArray()) {
            const std::string name = e["name"].GetString();
            if (name == "MIREL_ENTRY_OLDBOY" && e["n"].GetInt() == 2) ++pairs;
            if (pairs == 2 && name == "MIREL_CROUCH_OLDBOY") return e["frame"].GetInt() / 60.0 + 1.0;
        }
        ADD_FAILURE() << "no bite in step 4";
        return 0;
    }

    static std::vector<int> ints(const rapidjson::Value& list) {
        std::vector<int> out;
        for (const auto& v : list.GetArray()) out.push_back(v.GetInt());
        return out;
    }
};

TEST_F(TutorialHostTest, ANewPlayerIsLedThroughTheTutorialIntoTheHomeScene) {
    const auto doc = play(tutorialInput(600), 600, "tutorial");
    ASSERT_TRUE(doc.HasMember("scripts") && doc.HasMember("save")) << output();

    EXPECT_EQ(tutorialScripts(doc["scripts"]),
              (std::vector<std::string>{"prologue", "tutor0", "tutor1", "tutor2", "tutor3", "tutor4",
                                        "tutor5", "tutor9", "tutor10", "tutor11"}));
    EXPECT_EQ(entries(doc["events"]), (std::vector<int>{1, 2, 2, 1, INT_MAX}));
    EXPECT_EQ(ints(doc["tutorialSteps"]), (std::vector<int>{1, 2, 3, 5, 6, 7, 8, INT_MAX}));

    // The tutorial's street and item screen, and nothing else, until the normal street: the
    // share button only works from there on.
    std::vector<std::string> shown;
    for (const auto& s : doc["subscenes"].GetArray()) shown.emplace_back(s["class"].GetString());
    const auto home = std::find(shown.begin(), shown.end(), "StreetScene");
    ASSERT_NE(home, shown.end());
    EXPECT_EQ(std::vector<std::string>(shown.begin(), home),
              (std::vector<std::string>{"TutorStreetScene", "TutorItemScene", "TutorStreetScene",
                                        "TutorItemScene", "TutorStreetScene"}));
    EXPECT_NE(std::find(home, shown.end(), "ShareScene"), shown.end());
    EXPECT_STREQ(doc["scene"].GetString(), "HomeScene");
    EXPECT_EQ(doc["save"]["tutorial"].GetInt(), INT_MAX);
    EXPECT_EQ(doc["save"]["girl"]["level"].GetInt(), 2);
    EXPECT_EQ(stored()["tutorial"].GetInt(), INT_MAX);
    EXPECT_TRUE(doc["errors"].Empty()) << output();
}

// Ended in step 4, with its old men on the street, the game comes back to the start of step 4
// with what step 3's checkpoint stored: those old men are forgotten and two come anew.
TEST_F(TutorialHostTest, AGameEndedInTheMiddleOfAStepRepeatsItFromItsCheckpoint) {
    const double end = middleOfStep4();
    const auto first = play(tutorialInput(end), end, "first");
    ASSERT_TRUE(first.HasMember("save")) << output();
    ASSERT_EQ(ints(first["tutorialSteps"]), (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(entries(first["events"]), (std::vector<int>{1, 2, 2}));

    const auto kept = stored();
    ASSERT_TRUE(kept.HasMember("tutorial")) << output();
    EXPECT_EQ(kept["tutorial"].GetInt(), 3);
    EXPECT_EQ(bitten(kept), 0);
    // Step 4's old men came, were bitten and maybe kicked: none of it was stored.
    EXPECT_TRUE(first["save"]["oldboys"] != kept["oldboys"]);
    const int storedPoints = kept["points"]["stock"].GetInt();
    EXPECT_LE(storedPoints, first["save"]["points"]["stock"].GetInt());

    // Started again; nobody taps the street this time.
    std::string input = at(8, "tap 310 848");
    for (double t = 9; t < 40; t += 0.5) input += at(t, "tap 20 30");
    const auto second = play(input, 40, "second");
    ASSERT_TRUE(second.HasMember("save")) << output();
    EXPECT_EQ(entries(second["events"]), (std::vector<int>{2}));
    EXPECT_TRUE(tutorialScripts(second["scripts"]).empty()) << "no script before step 4's kicks";
    EXPECT_TRUE(second["tutorialSteps"].Empty());
    EXPECT_EQ(walking(second["save"]), 2);
    EXPECT_EQ(bitten(second["save"]), 0);
    EXPECT_EQ(second["save"]["points"]["stock"].GetInt(), storedPoints);
    EXPECT_STREQ(second["scene"].GetString(), "THomeScene");
}

}  // namespace
