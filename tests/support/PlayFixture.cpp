#include "PlayFixture.h"

#include <algorithm>

#include "app/App.h"
#include "data/DataManager.h"
#include "framework/snd/SoundMgr.h"
#include "home/HomeEvents.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventTouch.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/time/Random.h"

namespace test {

namespace {

// Every event the street and home scenes send or hear.
constexpr const char* kRecorded[] = {
    mirel::event::CALL_STREET,         mirel::event::CALL_ITEM,           mirel::event::CALL_ITEM2,
    mirel::event::CALL_REVIEW,         mirel::event::CALL_ENDING,         mirel::event::UPDATE_NAVIGATOR,
    mirel::event::UPDATE_ITEM,         mirel::event::ITEM_USE_TRAP,       mirel::event::ITEM_USE_CLOSE,
    mirel::event::KICKED_ZOMBIE,       mirel::event::CROUCH_OLDBOY,       mirel::event::LEVELUP_FINISH,
    mirel::event::CLOSE_OLDBOY_DETAIL, mirel::event::CLOSE_ZOMBIE_DETAIL,
};

constexpr const char* kSheets[] = {
    "ui/zombie01.plist", "ui/zombie02.plist", "ui/zombie03.plist", "ui/zombie04.plist",
    "ui/zombie05.plist", "ui/eftamami.plist", "ui/hukidasi.plist", "img/effect/eff_powder.plist",
};

}  // namespace

void PlayFixture::SetUp() {
    GameFixture::SetUp();
    startApp();
    eng::Random::seedAll(1);
    // The tables are read once per process, as at launch.
    static const bool loaded = DataManager::getInstance()->load();
    ASSERT_TRUE(loaded);
    for (const char* sheet : kSheets) eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    ruk::snd::SoundMgr::SetBgmData(app::gmd::bgm_data, app::gmd::TOTAL_BGM_CNT);
    ruk::snd::SoundMgr::SetSeData(app::gmd::se_data, app::gmd::TOTAL_SE_CNT);
    svd().Init();
    svd().m_Loaded = true;

    m_events.clear();
    m_logLines.clear();
    m_sink =
        eng::Log::addSink([this](eng::LogLevel, const std::string& line) { m_logLines.push_back(line); });
    // A scene that removes every listener of a name it hears ends this record of it too.
    for (const char* name : kRecorded) {
        eng::Director::getInstance().getEventDispatcher()->addCustomEventListener(
            name, [this, name](eng::EventCustom*) { m_events.emplace_back(name); });
    }
}

void PlayFixture::TearDown() {
    eng::Log::removeSink(m_sink);
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    GameFixture::TearDown();
}

app::svd::AppSvd& PlayFixture::svd() {
    return app::App::m_Instance->m_Svd;
}

void PlayFixture::show(eng::Node* layer) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    eng::Director::getInstance().replaceScene(scene);
    eng::Director::getInstance().mainLoop(0.f);
}

namespace {
void queueTouch(eng::EventTouch::EventCode code, const eng::Vec2& at) {
    auto& director = eng::Director::getInstance();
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
    touchDown(at);
    touchUp(at);
}

void PlayFixture::backKey() {
    auto& director = eng::Director::getInstance();
    director.queueKey(eng::EventKeyboard::KeyCode::KEY_BACK, true);
    director.queueKey(eng::EventKeyboard::KeyCode::KEY_BACK, false);
    frame();
}

void PlayFixture::dispatch(const char* name, void* payload) {
    eng::Director::getInstance().getEventDispatcher()->dispatchCustomEvent(name, payload);
}

std::vector<std::string> PlayFixture::callsOf(const std::string& method) const {
    std::vector<std::string> out;
    for (const auto& call : m_java->calls) {
        if (call.method == method) out.push_back(call.str());
    }
    return out;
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

int PlayFixture::adRequests(const std::string& what) const {
    const std::string line = "ad request: " + what;
    return static_cast<int>(std::count(m_logLines.begin(), m_logLines.end(), line));
}

void PlayFixture::clearRecords() {
    m_events.clear();
    m_logLines.clear();
    m_java->calls.clear();
}

}  // namespace test
