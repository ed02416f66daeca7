/*
 * Launches the app on prepared save data and a local HTTP server, then reads what startup leaves
 * behind: the stored records, the events, the alerts and the flags the app holds. State such as a
 * damaged byte or the server's host is set before launch, because startup reads it on its way;
 * frames then run until the first scene is passed. The save lies under two keys with equal
 * content, so either copy can replace the other. A relaunch works on the same store, which is how
 * counts and recovery are followed from one run to the next.
 */
#include "FailingVfs.h"
#include "StartupFixture.h"
#include "app/App.h"
#include "app/Settings.h"
#include "app/svd/AppSvd.h"
#include "framework/snd/SoundMgr.h"
#include "platform/Alert.h"
#include "startup/InitScene.h"
#include "startup/LogoScene.h"
#include "startup/TitleScene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/store/KeyValueStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

using mirel::scene::init::InitScene;
using mirel::scene::logo::LogoScene;
using mirel::scene::title::TitleScene;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using app::svd::AppSvd;
constexpr size_t kRecordSize = 1892;
constexpr size_t kBootCountOffset = 1840;

// Reads four bytes in the machine's byte order. Too short a record gives 0, the same as a real
// zero, so the size has to be checked separately where that matters.
uint32_t wordAt(const std::vector<uint8_t>& bytes, size_t offset) {
    uint32_t v = 0;
    if (bytes.size() >= offset + 4) std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

// "YYYY/MM/DD(n回目)" for the local day of the last commit, as the launch event names it.
std::string launchLabel(int n) {
    // The day comes from the save, not from the clock, so a run that crosses midnight still
    // expects the day the app used. The app must already be running, since its instance is read
    // here.
    const std::time_t seconds = app::App::m_Instance->m_Svd.m_Data.lastCommit.sec;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    // The tm fields count years from 1900 and months from 0.
    std::snprintf(text, sizeof text, "%04d/%02d/%02d(%d回目)", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, n);
    return text;
}

// The count appears twice in the event, inside the label and as its value. It is the launch count
// of the day, which can differ from the save's total.
std::string launchEvent(int n) {
    return "sendEvent(\"行動\", \"起動\", \"" + launchLabel(n) + "\", " + std::to_string(n) + ")";
}

const char* const kFirstLaunchEvent = "sendEvent(\"行動\", \"初回起動\", \"初回起動\", 1)";

class InitSceneTest : public test::StartupTest {
protected:
    // Both keys hold the same valid record.
    void expectStoredPair() {
        const auto primary = stored(AppSvd::KEY);
        // The size is asserted before any word is read, as wordAt would hide a missing record
        // behind a zero.
        ASSERT_EQ(primary.size(), kRecordSize);
        EXPECT_EQ(wordAt(primary, 0), 0x15082701u);
        EXPECT_EQ(primary, stored(AppSvd::KEY_W));
        EXPECT_EQ(ruk::svd::Svd::CheckData(primary.data(), primary.size(), AppSvd::DATA_VERSION, kRecordSize),
                  0);
    }
};

TEST_F(InitSceneTest, FirstLaunchCreatesTheSaveCountsItAndReachesTheTitle) {
    launch();
    std::vector<std::string> scenes;
    ASSERT_TRUE(runUntil(
        [&] {
            eng::Node* layer = runningLayer();
            // A name is added only when it differs from the last one, so a scene that stays for
            // many frames is listed once.
            if (layer && (scenes.empty() || scenes.back() != layer->getName()))
                scenes.push_back(layer->getName());
            auto* title = running<TitleScene>();
            return title && title->getStep() == TitleScene::STEP_WAIT_PLAYER;
        },
        10000, true));
    EXPECT_THAT(scenes, ElementsAre("InitScene", "LogoScene", "TitleScene"));
    EXPECT_THAT(events(), ElementsAre(kFirstLaunchEvent, launchEvent(1)));
    EXPECT_THAT(callsOf("showAlert"), IsEmpty());
    expectStoredPair();
    EXPECT_EQ(wordAt(stored(AppSvd::KEY), kBootCountOffset), 1u);

    // The title keeps waiting for the player.
    frames(300);
    auto* title = running<TitleScene>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getStep(), TitleScene::STEP_WAIT_PLAYER);
}

TEST_F(InitSceneTest, SecondLaunchCountsTwoWithoutTheFirstLaunchEvent) {
    launch();
    ASSERT_TRUE(runPastInit());
    relaunch();
    // Dropping the first launch's calls leaves only the second launch's events to compare.
    m_java->calls.clear();
    ASSERT_TRUE(runPastInit());
    EXPECT_THAT(events(), ElementsAre(launchEvent(2)));
    expectStoredPair();
    EXPECT_EQ(wordAt(stored(AppSvd::KEY), kBootCountOffset), 2u);
}

class DamagedPrimary : public InitSceneTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(DamagedPrimary, LoadsTheSecondaryAndRepairsThePrimary) {
    std::vector<uint8_t> damaged = storeValidSave(4);
    // XOR with a value other than zero always changes the byte. Only the first key gets the
    // damaged copy; the second keeps the valid save.
    damaged[GetParam()] ^= 0x5A;
    store(AppSvd::KEY, damaged);

    launch();
    ASSERT_TRUE(runPastInit());
    EXPECT_NE(running<LogoScene>(), nullptr);
    EXPECT_THAT(callsOf("showAlert"), IsEmpty());
    EXPECT_THAT(events(), ElementsAre(launchEvent(1)));  // the fifth launch, the first of its day
    expectStoredPair();
    // The valid save had counted 4 launches, so 5 shows that its content was carried on and not
    // replaced by a new game.
    EXPECT_EQ(wordAt(stored(AppSvd::KEY), kBootCountOffset), 5u);
}

// The first and the last payload byte, and one in the middle.
INSTANTIATE_TEST_SUITE_P(PayloadBytes, DamagedPrimary, ::testing::Values(164u, 1000u, 1891u));

TEST_F(InitSceneTest, BothKeysDamagedTellsThePlayerThenStartsANewGame) {
    // The same damaged bytes go under both keys, so neither can stand in for the other.
    std::vector<uint8_t> damaged = storeValidSave(4);
    damaged[600] ^= 1;
    store(AppSvd::KEY, damaged);
    store(AppSvd::KEY_W, damaged);

    launch();
    // Two seconds of frames show that startup stays where it is until the player answers.
    frames(120);
    auto* init = running<InitScene>();
    ASSERT_NE(init, nullptr);
    EXPECT_EQ(init->getStep(), InitScene::STEP_IDLE);
    EXPECT_THAT(callsOf("showAlert"),
                ElementsAre("showAlert(\"\", \"セーブデータが壊れています\", \"OK\", null)"));
    EXPECT_THAT(events(), IsEmpty());
    EXPECT_EQ(stored(AppSvd::KEY), damaged);  // nothing is written before the answer

    // Stands for the player pressing OK, which lets startup go on.
    Alert::nativeOnClickAlertPositive();
    ASSERT_TRUE(runPastInit());
    EXPECT_NE(running<LogoScene>(), nullptr);
    EXPECT_THAT(events(), ElementsAre(kFirstLaunchEvent, launchEvent(1)));
    expectStoredPair();
    // A count of 1 and not 5 shows that the damaged save was given up for a new game.
    EXPECT_EQ(wordAt(stored(AppSvd::KEY), kBootCountOffset), 1u);
}

TEST_F(InitSceneTest, SoundSwitchesOfTheSaveSetTheVolumes) {
    struct Case {
        uint8_t bgmOn, seOn;
        float music, effects;
    } cases[] = {{1, 1, 1.0f, 1.0f}, {0, 1, 0.0f, 1.0f}, {1, 0, 1.0f, 0.0f}, {0, 0, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "bgm " << int(c.bgmOn) << " se " << int(c.seOn));
        // The save is written before the start of each case, since the switches are read while it
        // loads.
        storeValidSave(1, c.bgmOn, c.seOn);
        if (m_delegate)
            relaunch();
        else
            launch();
        // Volumes left by the case before could satisfy the checks by chance, so the engine is
        // reset first.
        eng::AudioEngine::getInstance().reset();
        ASSERT_TRUE(runPastInit());
        EXPECT_FLOAT_EQ(ruk::snd::SoundMgr::GetBgmVolume(), c.music);
        EXPECT_FLOAT_EQ(eng::AudioEngine::getInstance().getEffectsVolume(), c.effects);
        frame();  // the music volume reaches the engine with the next sound update
        EXPECT_FLOAT_EQ(eng::AudioEngine::getInstance().getMusicVolume(), c.music);
    }
}

struct FlagsCase {
    const char* name;
    // Refusing starts no server and leaves the fixture's host in place; status and body are unused
    // then.
    enum class Server { Answering, Refusing } server;
    int status;
    const char* body;
    // What the app decodes: review off, bite-counted interstitial off, its two counts.
    int noReview, noBiteAd, biteFirst, biteInterval;
};

// GoogleTest finds this overload by the parameter's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const FlagsCase& c, std::ostream* os) {
    *os << c.name;
}

class VersionFlags : public InitSceneTest, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(VersionFlags, ReachTheAppOrStayAtTheDefault) {
    const FlagsCase& c = GetParam();
    std::unique_ptr<LocalHttpServer> server;
    if (c.server == FlagsCase::Server::Answering) {
        server = std::make_unique<LocalHttpServer>(LocalHttpServer::Mode::Answering, c.status, c.body);
        ASSERT_TRUE(server->ok());
        // The host must be in place before launch, because the request is made during startup.
        app::Settings::setVersionHost(test::hostOf(*server));
    }
    launch();
    ASSERT_TRUE(runPastInit());
    const app::App* a = app::App::m_Instance;
    EXPECT_EQ(a->m_NoReview, c.noReview);
    EXPECT_EQ(a->m_NoBiteAd, c.noBiteAd);
    EXPECT_EQ(a->m_BiteAdFirst, c.biteFirst);
    EXPECT_EQ(a->m_BiteAdInterval, c.biteInterval);
    if (server) {
        // Exactly one request is expected, even after an answer the app could not use.
        ASSERT_EQ(server->requests().size(), 1u);
        // A match of rfind at position 0 is a test for a prefix; the headers that follow are left
        // open.
        EXPECT_EQ(server->requests()[0].rfind("GET /mirel/version.json?v=1.0.1 HTTP/1.1\r\n", 0), 0u);
    }
}

using S = FlagsCase::Server;
// The first case has two entries for 1.0.1, and the later one wins over the 0 before it. A plain 0
// sets all four values to 0, while a refused connection, an error status or a body of the wrong
// form leaves 1, 1, 5 and 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionFlags,
    ::testing::Values(
        // 16897 = bit 0 + one bite before the first (bit 9) + one between (bit 14).
        FlagsCase{"last_matching_entry", S::Answering, 200,
                  R"([{"1.0.1": 0}, {"1.0.0": 7}, {"1.0.1": 16897}])", 1, 0, 1, 1},
        FlagsCase{"all_switches_on", S::Answering, 200, R"([{"1.0.1": 0}])", 0, 0, 0, 0},
        FlagsCase{"refused_connection", S::Refusing, 0, "", 1, 1, 5, 15},
        FlagsCase{"http_error", S::Answering, 503, R"([{"1.0.1": 0}])", 1, 1, 5, 15},
        FlagsCase{"not_json", S::Answering, 200, "flags=0", 1, 1, 5, 15},
        FlagsCase{"root_not_an_array", S::Answering, 200, R"({"1.0.1": 0})", 1, 1, 5, 15}),
    [](const ::testing::TestParamInfo<FlagsCase>& tc) { return std::string(tc.param.name); });

TEST_F(InitSceneTest, FramesGoOnWhileTheServerHoldsItsAnswer) {
    auto server = std::make_unique<LocalHttpServer>(LocalHttpServer::Mode::Silent);
    ASSERT_TRUE(server->ok());
    app::Settings::setVersionHost(test::hostOf(*server));
    launch();
    auto waiting = [this] {
        auto* init = running<InitScene>();
        return init && init->getStep() == InitScene::STEP_WAIT;
    };
    ASSERT_TRUE(runUntil(waiting, 10));
    // The frames are counted only once the server really holds a connection; before that the wait
    // would prove nothing.
    ASSERT_TRUE(server->waitForConnections(1));
    const auto before = eng::Director::getInstance().getTotalFrames();
    frames(120);
    // The count must match exactly: a request that blocked the main loop would cost frames.
    EXPECT_EQ(eng::Director::getInstance().getTotalFrames(), before + 120);
    EXPECT_TRUE(waiting());

    server.reset();  // the connection drops unanswered: the defaults stand
    ASSERT_TRUE(runPastInit());
    EXPECT_NE(running<LogoScene>(), nullptr);
    EXPECT_EQ(app::App::m_Instance->m_BiteAdInterval, 15);
    EXPECT_EQ(app::App::m_Instance->m_NoReview, 1);
}

TEST_F(InitSceneTest, NewGameIsStoredBeforeTheVersionCheck) {
    // A server that never answers holds startup at the wait, so the store can be looked at in
    // exactly that state.
    auto server = std::make_unique<LocalHttpServer>(LocalHttpServer::Mode::Silent);
    ASSERT_TRUE(server->ok());
    app::Settings::setVersionHost(test::hostOf(*server));
    launch();
    ASSERT_TRUE(runUntil(
        [this] {
            auto* init = running<InitScene>();
            return init && init->getStep() == InitScene::STEP_WAIT;
        },
        10));
    // A player who quits while the server keeps them waiting still has a game.
    expectStoredPair();
    // The record exists but this launch is not counted in it yet; the count becomes 1 only after
    // the wait.
    EXPECT_EQ(wordAt(stored(AppSvd::KEY), kBootCountOffset), 0u);
}

// A full disk is no damage: the saved game is loaded and played, and the next launch
// with space again goes on from the file.
TEST_F(InitSceneTest, FullDiskKeepsTheSavedGame) {
    storeValidSave(2);
    // The store is closed before the failing file system is set up, so the launch opens the file
    // anew with it in place.
    eng::KeyValueStore::getInstance().close();
    test::FailingVfs vfs;
    vfs.failWrites(SQLITE_FULL);

    launch();
    ASSERT_TRUE(runPastInit());
    EXPECT_THAT(callsOf("showAlert"), IsEmpty());
    EXPECT_THAT(events(), ElementsAre(launchEvent(1)));
    // The count goes from 2 to 3 in memory although nothing can be written.
    EXPECT_EQ(app::App::m_Instance->m_Svd.m_Data.bootCount, 3);
    EXPECT_FALSE(eng::KeyValueStore::getInstance().flush());  // waits for the writer thread
    // Shows that writes were really tried and refused; otherwise the test would say nothing about
    // a full disk.
    EXPECT_GT(vfs.refused(), 0);

    relaunch();  // ends while the disk is still full: this launch's count is lost, nothing else
    vfs.failWrites(0);
    m_java->calls.clear();
    ASSERT_TRUE(runPastInit());
    EXPECT_THAT(callsOf("showAlert"), IsEmpty());
    // It is the first launch of the day again, because the one before left no trace in the file.
    EXPECT_THAT(events(), ElementsAre(launchEvent(1)));
    expectStoredPair();
    // The file still held 2, so this launch makes 3 and not 4.
    EXPECT_EQ(wordAt(stored(AppSvd::KEY), kBootCountOffset), 3u);
    // A store set aside as broken would have this name, so its absence shows that the full disk
    // was not taken for damage.
    EXPECT_FALSE(std::filesystem::exists(m_dataDir / "store.db.broken-1"));
}

TEST_F(InitSceneTest, StoreFileOfGarbageTellsThePlayerAndIsKept) {
    storeValidSave(4);
    eng::KeyValueStore::getInstance().close();
    const std::string path = (m_dataDir / eng::KeyValueStore::FILE_NAME).string();
    // SQLite could bring pages back from a write-ahead log left beside the file, so both side
    // files go before the garbage is written.
    std::filesystem::remove(path + "-wal");
    std::filesystem::remove(path + "-shm");
    const std::string garbage(8192, 'G');
    std::ofstream(path, std::ios::binary | std::ios::trunc) << garbage;

    launch();
    frames(60);
    EXPECT_THAT(callsOf("showAlert"),
                ElementsAre("showAlert(\"\", \"セーブデータが壊れています\", \"OK\", null)"));
    Alert::nativeOnClickAlertPositive();
    ASSERT_TRUE(runPastInit());
    EXPECT_THAT(events(), ElementsAre(kFirstLaunchEvent, launchEvent(1)));
    expectStoredPair();
    // The unreadable file is moved to this name and must still hold the same bytes, while a new
    // store takes its place.
    std::ifstream kept(path + ".broken-1", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage);
}

}  // namespace
