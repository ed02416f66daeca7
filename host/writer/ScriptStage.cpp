/*
 * Gives the script a black scene that loads the shared sprite sheets and advances time and sound
 * each frame, with at most one notice on top. showNotice() builds a panel along the top edge
 * together with its touch listener; hideNotice(), called by a tap or by the session, takes both
 * away. The two notice pointers are set and cleared together, and null means that no notice is up.
 */
#include "writer/ScriptStage.h"

#include "common/NodeHelpers.h"
#include "framework/snd/SoundMgr.h"
#include "framework/sys/Time.h"
#include "startup/LogoScene.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/Touch.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <climits>

namespace host::writer {

namespace {

constexpr float kNoticeFontSize = 40.f;
constexpr float kNoticeMargin = 40.f;
// The notice never covers the middle of the screen, where the talk is tapped.
constexpr float kNoticeMaxShare = 0.4f;
// Above the script's nodes, as the background at INT_MIN is below them.
constexpr int kNoticeZ = INT_MAX - 1;

}  // namespace

bool ScriptStage::init() {
    if (!eng::Scene::init()) return false;
    addChild(eng::LayerColor::create(eng::Color4B{0, 0, 0, 255}), INT_MIN);
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFiles(
        mirel::scene::logo::LogoScene::sharedSheets());
    // Called every frame while the scene runs; without it the framework's clock and sound would
    // stand still on this stage.
    schedule(
        [](float) {
            ruk::sys::Time::Update();
            ruk::snd::SoundMgr::Update();
        },
        "writer_stage_frame");
    return true;
}

void ScriptStage::showNotice(const std::string& text, bool alarm) {
    // There is one pair of pointers, so the old panel and its listener must go before they are
    // overwritten.
    hideNotice();
    const eng::Director& director = eng::Director::getInstance();
    const eng::Size visible = director.getVisibleSize();
    const eng::Vec2 origin = director.getVisibleOrigin();
    m_notice =
        eng::LayerColor::create(alarm ? eng::Color4B{150, 20, 20, 230} : eng::Color4B{20, 20, 60, 220});
    m_noticeLabel =
        CreateLabelWithDefaultTTF(m_notice, 0, eng::Vec2::ZERO, eng::Vec2::ANCHOR_TOP_LEFT, kNoticeFontSize,
                                  eng::Color4B{255, 255, 255, 255}, text, visible.width - 2 * kNoticeMargin);
    // The panel fits its text up to the limit. With a visible height of 1000, a label 100 high
    // gives 180, and one 500 high gives 400 instead of 580.
    const float height = std::min(m_noticeLabel->getContentSize().height + 2 * kNoticeMargin,
                                  visible.height * kNoticeMaxShare);
    m_notice->setContentSize(eng::Size(visible.width, height));
    m_notice->setPosition(eng::Vec2(origin.x, origin.y + visible.height - height));
    // Placed only now, because the height depends on the label once its text is wrapped.
    m_noticeLabel->setPosition(eng::Vec2(kNoticeMargin, height - kNoticeMargin));
    addChild(m_notice, kNoticeZ);

    // Drawn in front, so it hears touches before the script's player; only touches on it.
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    eng::LayerColor* notice = m_notice;
    // Touches outside the panel return false, so they are not swallowed and go on to the script.
    listener->onTouchBegan = [notice](eng::Touch* touch, eng::Event*) {
        return notice->getBoundingBox().containsPoint(
            notice->getParent()->convertToNodeSpace(touch->getLocation()));
    };
    listener->onTouchEnded = [this](eng::Touch*, eng::Event*) { hideNotice(); };
    m_notice->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, m_notice);
}

void ScriptStage::hideNotice() {
    if (m_notice == nullptr) return;
    m_notice->getEventDispatcher()->removeEventListenersForTarget(m_notice);
    m_notice->removeFromParent();
    m_notice = nullptr;
    m_noticeLabel = nullptr;
}

// Empty once the notice is closed, so the report holds what was still on the screen at the end.
std::string ScriptStage::noticeText() const {
    return m_noticeLabel ? m_noticeLabel->getString() : std::string();
}

}  // namespace host::writer
