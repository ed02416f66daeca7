// What the hosts do around the game when it leaves the screen.
#include "HostSetup.h"

#include "engine/audio/AudioEngine.h"
#include "engine/fs/FileUtils.h"
#include "engine/scene/Application.h"
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace {

// Commits as the game does when it goes to the background.
class CommittingApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {
        eng::KeyValueStore::getInstance().setString("k", "in the background");
        eng::KeyValueStore::getInstance().commit();
    }
    void applicationWillEnterForeground() override {}
};

// Read as another program would, so nothing of the store's own memory answers.
std::string onDisk(const std::string& path) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "SELECT value FROM kv WHERE key='k'",
            [](void* out, int, char** row, char**) {
                *static_cast<std::string*>(out) = row[0] != nullptr ? row[0] : "";
                return 0;
            },
            &value, nullptr);
    }
    sqlite3_close(db);
    return value;
}

// The system may end a game in the background without a word: what it committed on its
// way there is on the disk before the host lets it go.
TEST(HostSetupTest, GoingToTheBackgroundWaitsForTheCommit) {
    std::string pattern = (std::filesystem::temp_directory_path() / "mirel-host-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    eng::KeyValueStore::getInstance().close();
    eng::FileUtils::getInstance().setWritablePath(pattern);
    eng::AudioEngine::useSilentBackend();
    CommittingApp app;

    host::sendToBackground(app);
    const std::string stored = onDisk(pattern + "/" + eng::KeyValueStore::FILE_NAME);

    eng::KeyValueStore::getInstance().close();
    std::filesystem::remove_all(pattern);
    EXPECT_EQ(stored, "in the background");
}

}  // namespace
