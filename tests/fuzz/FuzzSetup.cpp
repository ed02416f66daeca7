#include "FuzzSetup.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"
#include "engine/time/Clock.h"

#include <cstdlib>
#include <filesystem>

namespace fuzz {
namespace {

std::string g_dir;

}  // namespace

void setUpOnce() {
    if (!g_dir.empty()) return;
    // Every input logs what it meets; only a failure of the harness itself is worth a line.
    eng::Log::setStderrLevel(eng::LogLevel::Error);
    std::string pattern = (std::filesystem::temp_directory_path() / "mirel-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    g_dir = pattern + "/";
    eng::FileUtils::getInstance().setWritablePath(g_dir);
    eng::Clock::useManual(eng::TimeValue{1'700'000'000, 0});
    std::atexit([] { std::filesystem::remove_all(g_dir); });
}

const std::string& dataDir() {
    return g_dir;
}

}  // namespace fuzz
