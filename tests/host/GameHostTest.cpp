// The game run by the real host binary: what reaches the Java side, in which order.
#include "HostRun.h"

#include <set>
#include <string>
#include <vector>

namespace {

// Each test runs the binary once and judges it by its JSON report. calls() flattens the Java calls
// to strings, so that order is a matter of comparing indexes; findCall() gives the raw entry, for
// the class and signature that the strings leave out.
class GameHostTest : public test::HostRun {
protected:
    // "method(arg, …)" of every Java call in the report, in order.
    static std::vector<std::string> calls(const rapidjson::Document& doc) {
        std::vector<std::string> out;
        // Without the list the result is empty, so a test fails on its own checks instead of on a
        // rapidjson assertion.
        if (!doc.HasMember("java_calls")) return out;
        for (const auto& call : doc["java_calls"].GetArray()) {
            std::string line = std::string(call["method"].GetString()) + "(";
            bool first = true;
            for (const auto& arg : call["args"].GetArray()) {
                line += first ? "" : ", ";
                first = false;
                // Integers are written bare and strings in quotes, as in setup("UA-15082701-1",
                // 30, 1800). Any other kind of value becomes null, so two calls that differ just
                // there look the same.
                if (arg.IsInt())
                    line += std::to_string(arg.GetInt());
                else if (arg.IsString())
                    line += std::string("\"") + arg.GetString() + "\"";
                else
                    line += "null";
            }
            out.push_back(line + ")");
        }
        return out;
    }

    // Returns the first call of that method, or nullptr if there is none. The pointer leads into
    // doc and is good only while doc lives.
    static const rapidjson::Value* findCall(const rapidjson::Document& doc, const char* method) {
        for (const auto& call : doc["java_calls"].GetArray()) {
            if (std::string(call["method"].GetString()) == method) return &call;
        }
        return nullptr;
    }
};

TEST_F(GameHostTest, LaunchHandsTheSettingsToTheJavaSideInOrder) {
    const auto path = dir / "r.json";
    ASSERT_EQ(runMirel("--headless --frames 120 --data-dir " + (dir / "data").string() + " --report " +
                       path.string()),
              0)
        << output();
    const auto doc = report(path);
    const auto all = calls(doc);
    // Index of the first call that matches the whole string, arguments included, or -1.
    auto at = [&](const std::string& call) {
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i] == call) return static_cast<int>(i);
        }
        return -1;
    };
    const int conversion =
        at("setConversion(\"3f9c2a71d04e4b8a9e61c5b27d8f0a13\", \"b84e0d6a2c1f47e59a3d6e02f7c91b45\")");
    const int cancel = at("cancel(1)");
    const int setup = at("setup(\"UA-15082701-1\", 30, 1800)");
    // With the first index known to be 0 or more, the two comparisons below also prove that the
    // other calls were made: a missing one is -1 and fails them.
    ASSERT_GE(conversion, 0) << output();
    EXPECT_LT(conversion, cancel);
    EXPECT_LT(cancel, setup);

    const auto* conversionCall = findCall(doc, "setConversion");
    EXPECT_STREQ((*conversionCall)["class"].GetString(), "jp/co/zucks/Module");
    EXPECT_STREQ((*conversionCall)["signature"].GetString(), "(Ljava/lang/String;Ljava/lang/String;)V");
    const auto* setupCall = findCall(doc, "setup");
    EXPECT_STREQ((*setupCall)["class"].GetString(), "com/google/gms/analytics/Module");
    EXPECT_STREQ((*setupCall)["signature"].GetString(), "(Ljava/lang/String;II)V");
    const auto* cancelCall = findCall(doc, "cancel");
    EXPECT_STREQ((*cancelCall)["class"].GetString(), "com/qorstudio/mirel/notification/local/Module");
    EXPECT_STREQ((*cancelCall)["signature"].GetString(), "(I)V");

    // The run stops after a fixed 120 frames, and any of these scenes may be the current one by
    // then.
    const std::set<std::string> family = {"MyAppScene", "InitScene", "LogoScene", "TitleScene"};
    EXPECT_TRUE(family.count(doc["scene"].GetString())) << doc["scene"].GetString();
}

TEST_F(GameHostTest, BackgroundSchedulesTheAwayNotificationAndTheReturnCancelsIt) {
    const auto path = dir / "r.json";
    const auto data = dir / "data";
    // Going away at 2 s and returning at 3 s leaves a last second for the calls made on return to
    // reach the report.
    ASSERT_EQ(runMirel("--headless --seconds 4 --background-at 2 --foreground-at 3 --data-dir " +
                       data.string() + " --report " + path.string()),
              0)
        << output();
    const auto doc = report(path);

    std::vector<std::string> log;
    for (const auto& entry : doc["log"].GetArray()) log.push_back(entry["text"].GetString());
    // The whole log is compared, so a second pause or resume would fail as well.
    EXPECT_EQ(log, (std::vector<std::string>{"pause app", "resume app"}));

    const auto all = calls(doc);
    // No seed is passed, so the test takes any one of these texts.
    const std::set<std::string> waitTexts = {
        "ミレル｢空腹すぎて…ぽんぽんぺいん…｣",
        "ミレル｢I'm hungry｣zoz｢発音良いわね｣",
        "ミレル｢たまには帰ってきt…あ、おじさん！｣",
        "ミレル「がるる…そろそろ人狩り行こうぜー！」",
        "zoz「ほら、あんたにドン引きしてあの子来なくなったわ」ミレル「(泣)」",
        "かくして世のおじさんは皆ミレルの手で――zoz｢勝手に終わらせないで｣",
    };
    int show = -1, away = -1, cancel = -1, back = -1;
    for (size_t i = 0; i < all.size(); ++i) {
        // Matched by its beginning, since the text that follows varies.
        if (all[i].rfind("show(1, ", 0) == 0 && show < 0) show = static_cast<int>(i);
        if (all[i] == "sendEvent(\"行動\", \"中断\", \"\", 0)") away = static_cast<int>(i);
        // The launch makes a cancel(1) of its own, as the test above shows. Only the first one
        // after show counts here; without that condition the launch's call would be found and the
        // order check would fail.
        if (all[i] == "cancel(1)" && show >= 0 && cancel < 0) cancel = static_cast<int>(i);
        if (all[i] == "sendEvent(\"行動\", \"再開\", \"\", 0)") back = static_cast<int>(i);
    }
    ASSERT_GE(show, 0) << "no notification scheduled";
    // calls() adds one string per entry, so an index into all is also an index into java_calls.
    const auto& args = doc["java_calls"][show]["args"];
    EXPECT_EQ(args[2].GetInt(), 172800);
    EXPECT_TRUE(waitTexts.count(args[1].GetString())) << args[1].GetString();
    // show is known to be found, so this rising chain fails too if any later call is missing and
    // still -1.
    EXPECT_LT(show, away);
    EXPECT_LT(away, cancel);
    EXPECT_LT(cancel, back);
    // The desktop Java side keeps what is scheduled: nothing, once cancelled.
    EXPECT_EQ(read(data / "notifications.json"), "[]\n");
}

}  // namespace
