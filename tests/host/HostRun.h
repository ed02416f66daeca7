#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace test {

// Runs the real `mirel` binary in a fresh temp directory of its own.
class HostRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps runs of the same test in other checkouts apart.
        dir = std::filesystem::temp_directory_path() /
              ("mirel-host-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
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

    // A resource root at `root` holding the game's resources as links, with a copy of the
    // built master data that a test may change.
    static void linkResources(const std::filesystem::path& root) {
        namespace fs = std::filesystem;
        fs::create_directories(root / "db");
        for (const auto& entry : fs::directory_iterator(MIREL_RESOURCES_DIR)) {
            if (entry.path().filename() != "db")
                fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        }
        fs::copy_file(fs::path(MIREL_BINARY_DIR) / "resources" / "db" / "mirel.db", root / "db" / "mirel.db");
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

    // The value stored under `key` in the engine's store of `dataDir`, read as the sqlite3 tool would.
    static std::optional<std::vector<uint8_t>> storedValue(const std::filesystem::path& dataDir,
                                                           const char* key) {
        sqlite3* db = nullptr;
        std::optional<std::vector<uint8_t>> out;
        if (sqlite3_open_v2((dataDir / "store.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?", -1, &st, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
                if (sqlite3_step(st) == SQLITE_ROW) {
                    auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(st, 0));
                    out.emplace(bytes, bytes + sqlite3_column_bytes(st, 0));
                }
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }

    std::filesystem::path dir;
};

}  // namespace test
