/*
 * Starts the real binary headless with different command lines and checks its exit code, its
 * printed output and the JSON report it writes. Each test works in the temp directory that HostRun
 * makes for it, so reports and data never mix. A good run must exit 0 before its report is read,
 * and a refused command line must exit 2.
 */
#include "HostRun.h"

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
    EXPECT_TRUE(fs::is_directory(data));

    rapidjson::Document doc;
    doc.Parse(read(report).c_str());
    ASSERT_FALSE(doc.HasParseError()) << read(report);
    ASSERT_TRUE(doc.IsObject());
    EXPECT_EQ(doc["frames"].GetInt64(), 10);
    // Ten frames of a sixtieth of a second make about 0.1667, however long the run really took.
    EXPECT_NEAR(doc["seconds"].GetDouble(), 10.0 / 60.0, 1e-9);
    ASSERT_TRUE(doc["errors"].IsArray());
    EXPECT_EQ(doc["errors"].Size(), 0u);
    ASSERT_TRUE(doc["warnings"].IsArray());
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
    // 1.5 seconds times 60 frames.
    EXPECT_EQ(doc["frames"].GetInt64(), 90);
}

TEST_F(HeadlessHostTest, BadCommandLinesPrintUsageAndExitTwo) {
    const char* lines[] = {"--bogus",
                           "--headless --frames",
                           "--headless --frames -3",
                           "--headless --frames ten",
                           "--headless --frames 5 --seconds 1",
                           "--headless --seed"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        // runMirel overwrites out.txt on each call, so the usage text found next comes from this
        // command line.
        EXPECT_EQ(runMirel(line), 2);
        EXPECT_NE(read(dir / "out.txt").find("usage:"), std::string::npos);
    }
}

}  // namespace
