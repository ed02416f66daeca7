/*
 * Shows a picture and a text in a window and calls back after it closes. show creates the window,
 * fills in its data, adds it to the scene and starts the opening; the frame and close button
 * already exist by then, while picture and text are built in openBegin.
 */
#include "common/Popup.h"

#include "common/NodeHelpers.h"
#include "common/ScreenMeasures.h"

#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

namespace {
constexpr const char* kWindowFrame = "cmn_wind_003.png";
constexpr const char* kCloseFrame = "cmn_btn_close.png";
constexpr float kCloseBelowCentre = 384.f;
constexpr float kImageAboveAnchor = 192.f;
constexpr float kTextBelowAnchor = 128.f;
constexpr float kImageScale = 2.f;
constexpr float kTextSize = 64.f;
constexpr float kTextWidth = 896.f;
}  // namespace

Popup* Popup::show(const std::string& image, const std::string& label, Callback callback, float delay) {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    Popup* popup = scene ? create() : nullptr;
    if (!popup) return nullptr;
    // create has already run the layout, so these values are stored and first read in openBegin.
    // Changing them after that alters nothing on screen.
    popup->setImage(image);
    popup->setLabel(label);
    popup->setCallback(std::move(callback));
    scene->addChild(popup);
    popup->open(delay);
    return popup;
}

bool Popup::initLayout(eng::Menu* menu) {
    const eng::Vec2 centre = getScreenCenter();
    CreateSpriteFrame(this, TAG_WINDOW, kWindowFrame, centre, eng::Vec2::ANCHOR_MIDDLE, 1.f);
    CreateMenuItemLabelWithSpriteFrame(
        menu, TAG_CLOSE, kCloseFrame, [this](eng::Ref* sender) { onTapClose(sender); },
        {centre.x, centre.y - kCloseBelowCentre}, eng::Vec2::ANCHOR_MIDDLE, nullptr, "btnClose");
    return true;
}

void Popup::openBegin() {
    if (auto* window = dynamic_cast<eng::Sprite*>(getChildByTag(TAG_WINDOW))) {
        window->setCascadeOpacityEnabled(true);
        // The anchor in the window's own coordinates, here its middle: a window of 1000 by 800
        // gives (500, 400), with the picture at y 592 and the text at y 272.
        const eng::Vec2 q = window->getAnchorPointInPoints();
        CreateSpriteFrame(window, TAG_IMAGE, image, {q.x, q.y + kImageAboveAnchor}, eng::Vec2::ANCHOR_MIDDLE,
                          kImageScale);
        if (eng::Label* text = CreateLabelWithDefaultTTF(window, TAG_TEXT, {q.x, q.y - kTextBelowAnchor},
                                                         eng::Vec2::ANCHOR_MIDDLE, kTextSize,
                                                         eng::Color4B(0, 0, 0, 255), label, kTextWidth))
            text->setHorizontalAlignment(eng::TextHAlignment::CENTER);
    }
    playOpenSound();
}

void Popup::closeComplete() {
    // The base call may drop the last reference to this window, yet callback is a member and is
    // read afterwards.
    eng::RefPtr<Popup> keep(this);
    PopupBase::closeComplete();
    if (callback) {
        // Cleared first: the callback may open the next window.
        Callback function = std::move(callback);
        callback = nullptr;
        function();
    }
}
