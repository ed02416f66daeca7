/*
 * Builds and takes down the engine around each test, and steps it by hand. SetUp replaces what
 * would differ between runs, such as clock, sound, Java side and writable directory, before it
 * gives the director a view; startApp adds the framework and the app on request. Time passes only
 * through frame(), which moves the clock and the director by the same amount.
 */
#include "GameFixture.h"

#include "app/App.h"
#include "framework/frm/SceneFrame.h"
#include "game/Screens.h"
#include "platform/ads/AdsManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/fs/FileUtils.h"
#include "engine/platform/Dialogs.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"

#include <unistd.h>

namespace test {

void GameFixture::SetUp() {
    static int counter = 0;
    // The process id separates test programs running at once, and the counter separates the tests
    // within one of them.
    m_dataDir = std::filesystem::temp_directory_path() /
                ("mirel-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    // Process ids are reused, so a directory of this name may be left from an earlier run.
    std::filesystem::remove_all(m_dataDir);
    std::filesystem::create_directories(m_dataDir);
    auto& files = eng::FileUtils::getInstance();
    files.setWritablePath(m_dataDir.string() + "/");
    files.setSearchPaths({MIREL_BINARY_DIR "/resources", MIREL_RESOURCES_DIR});

    eng::Clock::useManual(eng::TimeValue{1766400000, 0});
    eng::AudioEngine::useSilentBackend();
    eng::Dialogs::getInstance().reset();
    m_java = &installRecordingJavaBackend();
    AdsManager::reset();

    auto& director = eng::Director::getInstance();
    director.reset();
    auto* view = eng::GLView::create("test");
    // The size is read once, here, so a test wanting another screen must set the members before
    // this SetUp. The default 1080 x 1920 has the design's proportions: 1242 / 1080 and 2208 /
    // 1920 are both 1.15.
    view->setFrameSize(m_screenWidth, m_screenHeight);
    // As the app sets it at launch.
    view->setDesignResolutionSize(1242, 2208, eng::ResolutionPolicy::FixedWidth);
    director.setOpenGLView(view);
}

void GameFixture::TearDown() {
    // Runs for tests that never called startApp too. The app ends before the framework it was
    // started on, the reverse of startApp.
    app::App::Terminate();
    ruk::frm::SceneFrame::EndRukSystem();
    eng::Director::getInstance().reset();
    eng::Dialogs::getInstance().reset();
    eng::KeyValueStore::getInstance().close();
    eng::JavaBridge::setBackend(nullptr);
    std::error_code error;
    // With an error code this overload reports a failed removal there instead of throwing out of
    // TearDown.
    std::filesystem::remove_all(m_dataDir, error);
}

void GameFixture::startApp() {
    mirel::game::registerScreens();
    ruk::frm::SceneFrame::StartRukSystem();
    app::App::Init();
}

void GameFixture::frame(double seconds) {
    // As in a headless run: a picture asked for lands in the next frame, however busy the machine.
    eng::TextureCache::getInstance().waitForAsyncLoads();
    // The clock moves first, so code that reads it during the frame sees the time that matches the
    // step passed to the loop.
    eng::Clock::advance(seconds);
    eng::Director::getInstance().mainLoop(static_cast<float>(seconds));
}

void GameFixture::frames(int count, double seconds) {
    for (int i = 0; i < count; ++i) frame(seconds);
}

std::vector<std::string> GameFixture::callsOf(const std::string& method) const {
    std::vector<std::string> out;
    // Matches by method name alone, so calls to different classes with the same method name come
    // back together, in the order made.
    for (const auto& call : m_java->calls) {
        if (call.method == method) out.push_back(call.str());
    }
    return out;
}

}  // namespace test
