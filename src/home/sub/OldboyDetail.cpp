/*
 * Lays out the detail popup of one oldboy, fills it from the data table and the saved game, and
 * posts it to the social networks. initLayout makes the nodes under fixed tags with empty texts,
 * and setId later finds them by those tags through fill, so the layout has to exist before an id
 * is set. The id that setId stores also selects the name used by the three share buttons. Closing
 * ends in closeComplete, which lets the window go and then sends the close event.
 */
#include "home/sub/OldboyDetail.h"

#include "app/App.h"
#include "app/Settings.h"
#include "common/NodeHelpers.h"
#include "common/ScreenMeasures.h"
#include "common/TapSound.h"
#include "data/DataManager.h"
#include "home/HomeEvents.h"
#include "home/sub/SocialShare.h"
#include "street/ZOldboy.h"

#include "engine/event/EventDispatcher.h"
#include "engine/menu/Menu.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

namespace {

const eng::Color4B kRed(255, 0, 0, 255);
// Left of its unit, over the width of the caption above it.
constexpr float kCountRoom = 300;

// A tag that has no node, or a node that is not a Label, is passed over silently, because
// dynamic_cast gives null in both cases.
void setText(eng::Node* window, int tag, const std::string& text) {
    if (auto* label = dynamic_cast<eng::Label*>(window->getChildByTag(tag))) label->setString(text);
}

}  // namespace

bool OldboyDetail::initLayout(eng::Menu* menu) {
    const eng::Vec2 c = getScreenCenter();
    const eng::Vec2& middle = eng::Vec2::ANCHOR_MIDDLE;
    const eng::Color4B& black = eng::Color4B::BLACK;
    CreateSpriteFrame(this, TAG_WINDOW, "cmn_wind_003.png", c, middle);
    // Made without a frame at twice its size; fill supplies the frame once the id is known.
    CreateSprite(this, TAG_PICTURE, c + eng::Vec2(-256, 128), middle, 2.0f);
    CreateLabelWithDefaultTTF(this, TAG_NAME, c + eng::Vec2(0, 384), middle, 64, black, "");
    CreateLabelWithDefaultTTF(this, TAG_DETAIL, c + eng::Vec2(0, -224), middle, 48, black, "", 896);
    CreateLabelWithDefaultTTF(this, TAG_CAUGHT, c + eng::Vec2(224, 256), middle, 48, black, "捕獲した数");
    // The number is anchored by its right edge at +376 and the unit by its left edge at +384, so
    // the gap between them stays 8 however many digits the count has.
    CreateLabelWithDefaultTTF(this, TAG_COUNT, c + eng::Vec2(376, 160), eng::Vec2::ANCHOR_MIDDLE_RIGHT, 48,
                              kRed, "");
    CreateLabelWithDefaultTTF(this, TAG_UNIT, c + eng::Vec2(384, 160), eng::Vec2::ANCHOR_MIDDLE_LEFT, 48,
                              black, "人");
    CreateMenuItemLabelWithSpriteFrame(
        menu, TAG_LINE, "labo_line.png", [this](eng::Ref* sender) { onTapLine(sender); },
        c + eng::Vec2(64, 0), middle);
    CreateMenuItemLabelWithSpriteFrame(
        menu, TAG_TWITTER, "labo_twitter.png", [this](eng::Ref* sender) { onTapTwitter(sender); },
        c + eng::Vec2(224, 0), middle);
    CreateMenuItemLabelWithSpriteFrame(
        menu, TAG_FACEBOOK, "labo_fb.png", [this](eng::Ref* sender) { onTapFacebook(sender); },
        c + eng::Vec2(384, 0), middle);
    CreateMenuItemLabelWithSpriteFrame(
        menu, TAG_CLOSE, "cmn_btn_close.png", [this](eng::Ref* sender) { onTapClose(sender); },
        c + eng::Vec2(0, -384), middle, nullptr, "btnClose");
    return true;
}

void OldboyDetail::fill(const std::string& picture, const std::string& name, const std::string& detail,
                        int count) {
    // An empty path keeps the frame the sprite already has.
    if (auto* sprite = dynamic_cast<eng::Sprite*>(getChildByTag(TAG_PICTURE)); sprite && !picture.empty()) {
        sprite->setSpriteFrame(picture);
    }
    setText(this, TAG_NAME, name);
    setText(this, TAG_DETAIL, detail);
    SetFittedText(getChildByTag(TAG_COUNT), std::to_string(count), kCountRoom);
}

void OldboyDetail::setId(int value) {
    id = value;
    const DOldboy* oldboy = DataManager::getInstance()->fetchOldboy(value);
    if (!oldboy) return;
    // The count shows 0 both without an App instance and when the save holds no record for this
    // id.
    const app::svd::OldboyRecord* record =
        app::App::m_Instance ? app::App::m_Instance->m_Svd.getOldboyRecord(value) : nullptr;
    fill(ZOldboy::getOldboyStopPath(value), oldboy->name, oldboy->detail, record ? record->bitten : 0);
}

// For the name "A" the text is the caught line with A in it, a line break and the hashtag. A null
// name drops the caught line, so the post is just the line break and the hashtag.
std::string OldboyDetail::postMessageFor(const std::string* name) {
    std::string message;
    if (name) message = "ミレル「" + *name + "をつーかまえたー！うー、まだまだいくぞー！」";
    return message + "\n" + app::Settings::kHashtag;
}

std::string OldboyDetail::getPostMessage() const {
    // Looked up again from the stored id, so the post does not depend on what the labels show.
    const DOldboy* oldboy = DataManager::getInstance()->fetchOldboy(id);
    return postMessageFor(oldboy ? &oldboy->name : nullptr);
}

void OldboyDetail::onTapLine(eng::Ref*) {
    playTapSound();
    // No callback is passed: a post from this window brings no reward, unlike one from the share
    // screen.
    SocialShare::postToLine(getPostMessage(), nullptr);
}

void OldboyDetail::onTapTwitter(eng::Ref*) {
    const std::string message = getPostMessage();
    // The message goes in twice, as the text with a picture and the text without one, so the
    // wording is the same either way. A missing sprite arrives as null, and the post then goes out
    // with text alone.
    SocialShare::postWithPicture(SocialShare::Network::Twitter,
                                 dynamic_cast<eng::Sprite*>(getChildByTag(TAG_PICTURE)), message, message,
                                 nullptr);
    playTapSound();
}

void OldboyDetail::onTapFacebook(eng::Ref*) {
    const std::string message = getPostMessage();
    SocialShare::postWithPicture(SocialShare::Network::Facebook,
                                 dynamic_cast<eng::Sprite*>(getChildByTag(TAG_PICTURE)), message, message,
                                 nullptr);
    playTapSound();
}

void OldboyDetail::announceClosed(const char* event) {
    eng::Director::getInstance().getEventDispatcher()->dispatchCustomEvent(event);
}

// The event goes out last, so listeners run after the base has finished closing and letGo has been
// called. announceClosed is static and gets only the event name, so that step needs nothing from
// the window itself.
void OldboyDetail::closeComplete() {
    PopupBase::closeComplete();
    letGo(this);
    announceClosed(mirel::event::CLOSE_OLDBOY_DETAIL);
}
