#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace test {

// Runs the real `mirel` binary in a fresh temp directory of its own.
class HostRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("mirel-host-" + std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Exit code of `mirel <args>`; its output is kept in out.txt of the temp dir.
    int runMirel(const std::string& args) const {
        const std::string cmd =
            std::string(MIREL_BINARY_DIR) + "/mirel " + args + " >" + (dir / "out.txt").string() + " 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    [[nodiscard]] std::string read(const std::filesystem::path& p) const {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    [[nodiscard]] std::string output() const { return read(dir / "out.txt"); }

    // The report written by a run; an empty object when it does not parse.
    [[nodiscard]] rapidjson::Document report(const std::filesystem::path& p) const {
        rapidjson::Document doc;
        doc.Parse(read(p).c_str());
        if (doc.HasParseError() || !doc.IsObject()) doc.SetObject();
        return doc;
    }

    std::filesystem::path dir;
};

}  // namespace test
