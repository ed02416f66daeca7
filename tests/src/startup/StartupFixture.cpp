/*
 * Starts the app through its delegate and steps it frame by frame until a condition on the front
 * layer of the running scene holds. Set-up clears singletons that outlive a test and points the
 * version host at a bound loopback socket that never listens, so a version request fails locally.
 * Launching comes after set-up, because the host must be in place before the init scene can ask
 * for it. Tear-down drops the delegate first, then restores the shared host setting.
 */
#include "StartupFixture.h"

#include "app/App.h"
#include "app/Settings.h"
#include "app/svd/AppSvd.h"
#include "framework/frm/SceneFrame.h"
#include "startup/InitScene.h"
#include "startup/QORVersionManager.h"
#include "startup/TitleScene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace test {

RefusingPort::RefusingPort() {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The address leaves the port at zero, so bind lets the system pick a free one and getsockname
    // reads back which. On failure m_port stays 0, and the destructor still closes a socket that
    // was opened.
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ADD_FAILURE() << "cannot bind a loopback port";
        return;
    }
    m_port = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort() {
    if (m_fd >= 0) ::close(m_fd);
}

std::string RefusingPort::host() const {
    return "127.0.0.1:" + std::to_string(m_port);
}

std::string hostOf(const LocalHttpServer& server) {
    std::string url = server.url("");
    const std::string scheme = "http://";
    return url.substr(scheme.size());
}

void StartupTest::SetUp() {
    GameFixture::SetUp();
    QORVersionManager::destroyInstance();
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    eng::AudioEngine::getInstance().reset();
    m_refusing = std::make_unique<RefusingPort>();
    app::Settings::setVersionHost(m_refusing->host());
}

void StartupTest::TearDown() {
    m_delegate.reset();
    QORVersionManager::destroyInstance();
    app::Settings::setVersionHost(app::Settings::kDefaultVersionHost);
    GameFixture::TearDown();
}

void StartupTest::launch() {
    m_delegate = std::make_unique<AppDelegate>();
    ASSERT_TRUE(m_delegate->applicationDidFinishLaunching());
}

// The delegate goes before the singletons it ran with, and the store is closed before the new
// launch. The version host setting is left alone, so a server named by the test still applies.
void StartupTest::relaunch() {
    eng::Director::getInstance().reset();
    m_delegate.reset();  // terminates the app
    ruk::frm::SceneFrame::EndRukSystem();
    QORVersionManager::destroyInstance();
    eng::KeyValueStore::getInstance().close();
    launch();
}

eng::Node* StartupTest::runningLayer() const {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (!scene || scene->getChildrenCount() == 0) return nullptr;
    return scene->getChildren().front();
}

// The condition is checked before each frame and once after the last: a limit of 600 runs at most
// 600 frames but asks up to 601 times, and a limit of 0 still asks once.
bool StartupTest::runUntil(const std::function<bool()>& done, int limit, bool network) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        frame();
        if (network && running<mirel::scene::init::InitScene>())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

bool StartupTest::runPastInit() {
    // The layer check matters because running() is also null when no scene is up, which would
    // otherwise count as being past init.
    return runUntil([this] { return runningLayer() && !running<mirel::scene::init::InitScene>(); }, 10000,
                    true);
}

bool StartupTest::runToTitle() {
    if (!runPastInit()) return false;
    return runUntil([this] {
        auto* title = running<mirel::scene::title::TitleScene>();
        return title && title->getStep() == mirel::scene::title::TitleScene::STEP_WAIT_PLAYER;
    });
}

void StartupTest::tap(const eng::Vec2& design) {
    auto& director = eng::Director::getInstance();
    // Queued touches take screen coordinates, so the design point is converted first. Both events
    // carry touch id 0, which makes them one finger.
    const eng::Vec2 screen = director.getOpenGLView()->convertToScreen(design);
    director.queueTouches(eng::EventTouch::EventCode::BEGAN, {{0, screen}});
    frame();
    director.queueTouches(eng::EventTouch::EventCode::ENDED, {{0, screen}});
    frame();
}

void StartupTest::backKey() {
    auto& director = eng::Director::getInstance();
    director.queueKey(eng::EventKeyboard::KeyCode::KEY_BACK, true);
    director.queueKey(eng::EventKeyboard::KeyCode::KEY_BACK, false);
    frame();
}

std::vector<std::string> StartupTest::events() const {
    return callsOf("sendEvent");
}

// An absent key and a key holding no bytes look the same here.
std::vector<uint8_t> StartupTest::stored(const char* key) {
    return eng::KeyValueStore::getInstance().getData(key).value_or(std::vector<uint8_t>{});
}

void StartupTest::store(const char* key, const std::vector<uint8_t>& bytes) {
    auto& kv = eng::KeyValueStore::getInstance();
    ASSERT_TRUE(kv.setData(key, bytes));
    ASSERT_TRUE(kv.flush());
}

std::vector<uint8_t> StartupTest::storeValidSave(int32_t bootCount, uint8_t bgmOn, uint8_t seOn) {
    app::svd::AppSvd svd;
    svd.Init();
    svd.m_Data.bootCount = bootCount;
    svd.m_Data.bgmOn = bgmOn;
    svd.m_Data.seOn = seOn;
    svd.m_CommitEnabled = true;
    svd.Commit();
    return stored(app::svd::AppSvd::KEY);
}

}  // namespace test
