#include "FuzzSetup.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"
#include "engine/time/Clock.h"

#include <cstdlib>
#include <filesystem>

namespace fuzz {
namespace {

bool g_ready = false;
std::string g_dir;

}  // namespace

void setUpOnce() {
    if (g_ready) return;
    g_ready = true;
    // Every input logs what it meets; only a failure of the harness itself is worth a line.
    eng::Log::setStderrLevel(eng::LogLevel::Error);
    eng::Clock::useManual(eng::TimeValue{1'700'000'000, 0});
}

const std::string& dataDir() {
    if (!g_dir.empty()) return g_dir;
    std::string pattern = (std::filesystem::temp_directory_path() / "mirel-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    g_dir = pattern + "/";
    eng::FileUtils::getInstance().setWritablePath(g_dir);
    std::atexit([] { std::filesystem::remove_all(g_dir); });
    return g_dir;
}

}  // namespace fuzz
