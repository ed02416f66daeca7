/*
 * Brings the started game to the state in which play scenes can run, drives it with touches, keys
 * and events, and counts what it sent out. Input is queued at the director and takes effect in the
 * frame run right after it. Custom events are gathered in m_events by an observer, while analytics
 * and ad requests are read from the recorded Java calls; clearRecords empties both, so counts
 * start from there.
 */
#include "PlayFixture.h"

#include "app/App.h"
#include "data/DataManager.h"
#include "framework/snd/SoundMgr.h"
#include "home/HomeScene.h"
#include "home/sub/TrapDetail.h"
#include "platform/JavaClasses.h"
#include "platform/ads/AdsManager.h"
#include "startup/LogoScene.h"

#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventTouch.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/time/Random.h"

#include <algorithm>
#include <iterator>

namespace test {

void PlayFixture::SetUp() {
    GameFixture::SetUp();
    startApp();
    AdsManager::registerSpot();
    eng::Random::seedAll(1);
    // The tables are read once per process, as at launch (the screen fixture may have read
    // them already).
    if (DataManager::getInstance()->getTrapList().empty()) {
        // On failure this leaves SetUp at once, so the steps below are skipped and the test body
        // does not run.
        ASSERT_TRUE(DataManager::getInstance()->load());
    }
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFiles(
        mirel::scene::logo::LogoScene::sharedSheets());
    ruk::snd::SoundMgr::SetBgmData(app::gmd::bgm_data, app::gmd::TOTAL_BGM_CNT);
    ruk::snd::SoundMgr::SetSeData(app::gmd::se_data, app::gmd::TOTAL_SE_CNT);
    svd().Init();
    svd().m_Loaded = true;

    // Starting the app may already have made calls; dropping them lets a test count only its own.
    m_events.clear();
    m_java->calls.clear();
    // The observer holds a pointer to this fixture, so TearDown has to unset it before the object
    // goes away.
    eng::EventDispatcher::setCustomEventObserver(
        [this](const eng::EventCustom& event) { m_events.push_back(event.getEventName()); });
}

void PlayFixture::TearDown() {
    if (TrapDetail::isRunningInstance()) {
        // The window must be closed while the app still runs, and the frame after it lets the
        // closing take effect.
        TrapDetail::getInstance()->closeComplete();
        frame();
    }
    eng::EventDispatcher::setCustomEventObserver(nullptr);
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    GameFixture::TearDown();
}

app::svd::AppSvd& PlayFixture::svd() {
    // Usable only after startApp has made the app instance and before TearDown ends it.
    return app::App::m_Instance->m_Svd;
}

mirel::scene::home::HomeScene* PlayFixture::runHome() {
    auto* home = mirel::scene::home::HomeScene::create();
    if (home == nullptr) return nullptr;
    app::App::m_Instance->Run(home);
    // 32 frames are about 0.53 s.
    frames(32);
    return home;
}

void PlayFixture::show(eng::Node* layer) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    eng::Director::getInstance().replaceScene(scene);
    // Calls the loop directly with a zero step, so the scene is put in place without moving the
    // manual clock, unlike frame().
    eng::Director::getInstance().mainLoop(0.f);
}

namespace {
void queueTouch(eng::EventTouch::EventCode code, const eng::Vec2& at) {
    auto& director = eng::Director::getInstance();
    // Callers give design coordinates but the queue takes screen ones, hence the conversion. The
    // touch id is always 0, so these helpers act as a single finger.
    director.queueTouches(code, {{0, director.getOpenGLView()->convertToScreen(at)}});
}
}  // namespace

void PlayFixture::touchDown(const eng::Vec2& at) {
    queueTouch(eng::EventTouch::EventCode::BEGAN, at);
    frame();
}

void PlayFixture::touchMove(const eng::Vec2& at) {
    queueTouch(eng::EventTouch::EventCode::MOVED, at);
    frame();
}

void PlayFixture::touchUp(const eng::Vec2& at) {
    queueTouch(eng::EventTouch::EventCode::ENDED, at);
    frame();
}

void PlayFixture::tap(const eng::Vec2& at) {
    // Press and release fall in two separate frames, so a tap moves the clock by 2/60 s.
    touchDown(at);
    touchUp(at);
}

void PlayFixture::backKey() {
    auto& director = eng::Director::getInstance();
    // Press and release are both queued before the one frame, so the game gets the whole key
    // stroke in it.
    director.queueKey(eng::EventKeyboard::KeyCode::KEY_BACK, true);
    director.queueKey(eng::EventKeyboard::KeyCode::KEY_BACK, false);
    frame();
}

void PlayFixture::dispatch(const char* name, void* payload) {
    eng::Director::getInstance().getEventDispatcher()->dispatchCustomEvent(name, payload);
}

std::vector<std::string> PlayFixture::analyticsEvents() const {
    return callsOf("sendEvent");
}

std::vector<std::string> PlayFixture::screens() const {
    return callsOf("sendScreen");
}

int PlayFixture::sent(const std::string& name) const {
    return static_cast<int>(std::count(m_events.begin(), m_events.end(), name));
}

// Counts requests by the readable names in the table below. An unknown name gives 0, just like an
// ad never asked for, so the spelling has to match exactly.
int PlayFixture::adRequests(const std::string& what) const {
    // What the ad SDKs were asked to show.
    struct Kind {
        const char* what;
        const char* classPath;
        const char* method;
    };
    static const Kind kinds[] = {
        {"interstitial", platform::java::kAdfurikunClass, "showInterstitial"},
        {"offer wall", platform::java::kAdfurikunClass, "showWall"},
        {"reward video", platform::java::kAdfurikunClass, "showMovieReward"},
        {"bite interstitial", platform::java::kGoodAdClass, "show"},
    };
    const auto kind =
        std::find_if(std::begin(kinds), std::end(kinds), [&what](const Kind& k) { return what == k.what; });
    if (kind == std::end(kinds)) return 0;
    return static_cast<int>(
        std::count_if(m_java->calls.begin(), m_java->calls.end(), [kind](const auto& call) {
            // Both parts must match, since a method name as general as "show" does not tell which
            // class was called.
            return call.classPath == kind->classPath && call.method == kind->method;
        }));
}

void PlayFixture::clearRecords() {
    // Only the records go; the observer stays set and later events are still gathered.
    m_events.clear();
    m_java->calls.clear();
}

}  // namespace test
