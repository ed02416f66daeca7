/*
 * Runs the host binary without a window and checks what its command line promises: exit codes,
 * frame counts and the JSON report. Each run that should succeed gets its data directory and
 * report path under the test's own dir, and the report is parsed once the process has ended. The
 * repeat test goes further and feeds the seed and start time from one report into a second run.
 * Bad command lines are judged by exit code and printed text alone.
 */
#include "HostRun.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class HeadlessHostTest : public test::HostRun {};

TEST_F(HeadlessHostTest, RunsTheGivenFramesOnVirtualTimeAndWritesItsReport) {
    const fs::path report = dir / "report.json";
    const fs::path data = dir / "data";
    ASSERT_EQ(runMirel("--headless --frames 10 --seed 7 --data-dir " + data.string() + " --report " +
                       report.string()),
              0)
        << read(dir / "out.txt");
    // The test does not create this directory, so the run must have done it.
    EXPECT_TRUE(fs::is_directory(data));

    rapidjson::Document doc;
    doc.Parse(read(report).c_str());
    ASSERT_FALSE(doc.HasParseError()) << read(report);
    ASSERT_TRUE(doc.IsObject());
    EXPECT_EQ(doc["frames"].GetInt64(), 10);
    // Ten frames are 10 / 60, about 0.1667 s. The tiny tolerance leaves no room for real time in
    // the figure.
    EXPECT_NEAR(doc["seconds"].GetDouble(), 10.0 / 60.0, 1e-9);
    ASSERT_TRUE(doc["errors"].IsArray());
    EXPECT_EQ(doc["errors"].Size(), 0u);
    ASSERT_TRUE(doc["warnings"].IsArray());
}

// A run reports the seed and start time it used; with them the game goes exactly the same way
// again (here played by the built-in player), also while it writes a screenshot every second.
TEST_F(HeadlessHostTest, TheReportedSeedAndStartRepeatTheRunWithOrWithoutScreenshots) {
    // No seed or start time is given here: the first run chooses its own, and the second is handed
    // those from the report.
    const std::string common = "--headless --autoplay --seconds 60 --save-set tutorial=2147483647";
    const fs::path first = dir / "first.json";
    ASSERT_EQ(runMirel(common + " --data-dir " + (dir / "a").string() + " --report " + first.string()), 0)
        << output();
    const rapidjson::Document a = report(first);
    // The types are checked first because rapidjson's getters assert on a value of another type.
    ASSERT_TRUE(a.HasMember("seed") && a["seed"].IsUint64()) << read(first);
    ASSERT_TRUE(a.HasMember("startTime") && a["startTime"].IsInt64()) << read(first);

    const fs::path again = dir / "again.json";
    // The second run has a data directory of its own, so it cannot pick up the first one's save.
    ASSERT_EQ(runMirel(common + " --seed " + std::to_string(a["seed"].GetUint64()) + " --start-time " +
                       std::to_string(a["startTime"].GetInt64()) + " --screenshot-every 1 " +
                       (dir / "shots").string() + " --data-dir " + (dir / "b").string() + " --report " +
                       again.string()),
              0)
        << output();
    const rapidjson::Document b = report(again);
    EXPECT_FALSE(fs::is_empty(dir / "shots"));
    // Values are compared as written-out JSON, so the order of members counts as well, and a
    // failure prints both sides.
    const auto text = [](const rapidjson::Value& v) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
        v.Accept(w);
        return std::string(buffer.GetString(), buffer.GetSize());
    };
    // Two runs in which nothing happened would also be equal, so more than ten events are required
    // before comparing.
    ASSERT_TRUE(a.HasMember("events") && a["events"].Size() > 10) << "the run played next to nothing";
    for (const char* key :
         {"seed", "startTime", "events", "save", "dialogs", "analytics", "screens", "popups"}) {
        ASSERT_TRUE(a.HasMember(key) && b.HasMember(key)) << key;
        EXPECT_EQ(text(a[key]), text(b[key])) << key;
    }
    ASSERT_TRUE(a.HasMember("autoplay") && b.HasMember("autoplay"));
    EXPECT_EQ(text(a["autoplay"]["timeline"]), text(b["autoplay"]["timeline"]));
}

TEST_F(HeadlessHostTest, SecondsAreSixtyFramesEach) {
    const fs::path report = dir / "report.json";
    ASSERT_EQ(runMirel("--headless --seconds 1.5 --data-dir " + (dir / "data").string() + " --report " +
                       report.string()),
              0)
        << output();
    rapidjson::Document doc;
    doc.Parse(read(report).c_str());
    ASSERT_TRUE(doc.IsObject());
    // 1.5 s * 60 = 90, so a fraction of a second is turned into frames and not cut off.
    EXPECT_EQ(doc["frames"].GetInt64(), 90);
}

TEST_F(HeadlessHostTest, BadCommandLinesPrintUsageAndExitTwo) {
    // In turn: an unknown option, a missing count, a negative one, one that is no number, two
    // lengths at once, and a seed without its value.
    const char* lines[] = {"--bogus",
                           "--headless --frames",
                           "--headless --frames -3",
                           "--headless --frames ten",
                           "--headless --frames 5 --seconds 1",
                           "--headless --seed"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        EXPECT_EQ(runMirel(line), 2);
        EXPECT_NE(read(dir / "out.txt").find("usage:"), std::string::npos);
    }
}

}  // namespace
