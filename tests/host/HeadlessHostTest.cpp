#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class HeadlessHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("mirel-host-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Exit code of `mirel <args>`, its output kept in the temp dir.
    int runMirel(const std::string& args) const {
        const std::string cmd =
            std::string(MIREL_BINARY_DIR) + "/mirel " + args + " >" + (dir / "out.txt").string() + " 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string read(const fs::path& p) const {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    fs::path dir;
};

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
    EXPECT_NEAR(doc["seconds"].GetDouble(), 10.0 / 60.0, 1e-9);
    ASSERT_TRUE(doc["errors"].IsArray());
    EXPECT_EQ(doc["errors"].Size(), 0u);
    ASSERT_TRUE(doc["warnings"].IsArray());
}

TEST_F(HeadlessHostTest, SecondsAreSixtyFramesEach) {
    const fs::path report = dir / "report.json";
    ASSERT_EQ(runMirel("--headless --seconds 1.5 --report " + report.string()), 0) << read(dir / "out.txt");
    rapidjson::Document doc;
    doc.Parse(read(report).c_str());
    ASSERT_TRUE(doc.IsObject());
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
        EXPECT_EQ(runMirel(line), 2);
        EXPECT_NE(read(dir / "out.txt").find("usage:"), std::string::npos);
    }
}

}  // namespace
