/*
 * Runs the shared detail window from first use to closing. getInstance creates it and keeps a
 * reference, show fills it and opens it on the running scene, and closeComplete gives up the
 * reference, removes the window and announces the close. fill, finishClose and instanceOf are kept
 * apart from the static pointer, so a subclass with a pointer of its own can use them.
 */
#include "home/sub/OldboyDetail.h"

#include "common/NodeHelpers.h"
#include "common/ScreenMeasures.h"
#include "data/DataManager.h"
#include "home/HomeEvents.h"
#include "street/ZOldboy.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

// Holds the reference that came from `new`; null means the next getInstance builds a fresh window.
OldboyDetail* OldboyDetail::s_instance = nullptr;

namespace {
constexpr float kNameSize = 64;
}  // namespace

OldboyDetail* OldboyDetail::getInstance() {
    return instanceOf(s_instance);
}

bool OldboyDetail::isRunningInstance() {
    // Reads the pointer directly, because getInstance would create the window just to answer.
    return s_instance && s_instance->isRunning();
}

bool OldboyDetail::initLayout(eng::Menu* menu) {
    const eng::Vec2 c = getScreenCenter();
    CreateSpriteFrame(this, TAG_WINDOW, "cmn_wind_003.png", c, {0.5f, 0.5f});
    CreateSprite(this, TAG_PICTURE, c + eng::Vec2(-256.f, 128.f), {0.5f, 0.5f}, 2.f);
    CreateLabelWithDefaultTTF(this, TAG_NAME, c + eng::Vec2(0.f, 384.f), {0.5f, 0.5f}, kNameSize,
                              eng::Color4B::BLACK, "");
    CreateMenuItemLabelWithSpriteFrame(
        menu, TAG_CLOSE, "cmn_btn_close.png", [this](eng::Ref* sender) { onTapClose(sender); },
        c + eng::Vec2(0.f, -384.f), {0.5f, 0.5f}, nullptr, "btnClose");
    return true;
}

void OldboyDetail::show(int shownId) {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (!scene) return;
    // A node has one parent at a time, so a window still on a scene is taken off first; the shared
    // reference keeps it alive in between.
    if (getParent()) removeFromParentAndCleanup(true);
    setId(shownId);
    scene->addChild(this);
    open(0.f);
}

void OldboyDetail::setId(int shownId) {
    const DOldboy* oldboy = DataManager::getInstance()->fetchOldboy(shownId);
    if (!oldboy) return;
    id = shownId;
    fill(ZOldboy::getOldboyStopPath(shownId), oldboy->name);
}

void OldboyDetail::fill(const std::string& picture, const std::string& name) {
    // Looked up by tag and type, so a picture that was never created is skipped.
    if (auto* sprite = dynamic_cast<eng::Sprite*>(getChildByTag(TAG_PICTURE)))
        sprite->setSpriteFrame(picture);
    if (auto* label = dynamic_cast<eng::Label*>(getChildByTag(TAG_NAME))) label->setString(name);
}

void OldboyDetail::closeComplete() {
    // False for a window that is not behind this pointer, such as a subclass's; this pointer and
    // its reference are then left alone.
    const bool shared = s_instance == this;
    // Cleared before the event goes out, so a listener that calls getInstance gets a new window
    // and not the closing one.
    if (shared) s_instance = nullptr;
    finishClose(shared, mirel::event::CLOSE_OLDBOY_DETAIL);
}

void OldboyDetail::finishClose(bool shared, const char* eventName) {
    // The base keeps the window alive until it has left the scene.
    if (shared) release();
    PopupBase::closeComplete();
    // The window may already be freed here, so this line uses the parameter and the director but
    // no member.
    eng::Director::getInstance().getEventDispatcher()->dispatchCustomEvent(eventName);
}
