/*
 * Shows the level-up banner as a shared popup with two separate movements: the popup itself fades
 * while its menu slides. show() presents it, open() brings the menu in from the right, and a tap
 * on the banner leads to closing, which sends the menu out to the left. The shared instance is let
 * go only once the closing sequence has ended.
 */
#include "street/LevelupTelop.h"

#include "common/NodeHelpers.h"
#include "common/ScreenMeasures.h"
#include "framework/snd/SoundMgr.h"
#include "street/ActorSheets.h"

#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <vector>

namespace {
constexpr float kHoldSeconds = 1.0f;
constexpr float kBannerScale = 2.f;
}  // namespace

void LevelupTelop::show() {
    if (!present([](LevelupTelop&) {})) return;
    using ruk::snd::SoundMgr;
    // The effect's number is an index, so the count must be greater than it.
    if (SoundMgr::GetSeCount() > app::gmd::SE_TYMPANI) SoundMgr::PlaySE(app::gmd::SE_TYMPANI);
}

bool LevelupTelop::isRunningInstance() {
    const eng::Node* root = current();
    if (!root) return false;
    while (root->getParent()) root = root->getParent();
    // A popup without a parent is its own root, which the first test rules out.
    return root != current() && root == eng::Director::getInstance().getRunningScene();
}

bool LevelupTelop::initLayout(eng::Menu* menu) {
    loadSheetOnce(SHEET);
    eng::MenuItemSprite* banner = CreateMenuButtonWithSpriteFrame(
        nullptr, TAG_BUTTON, "", "LevelUp.png", "", "", [this](eng::Ref* sender) { onTapClose(sender); },
        getScreenCenter(), eng::Vec2::ANCHOR_MIDDLE);
    if (banner) {
        banner->setScale(kBannerScale);
        menu->addChild(banner);
    }
    // Hidden until open() has moved it off the right edge; otherwise it could be seen resting in
    // its final place.
    menu->setVisible(false);
    return true;
}

void LevelupTelop::open(float delay) {
    // FadeIn needs to start from full transparency. The delay holds back only this sequence; the
    // menu below starts to slide at once.
    setOpacity(0);
    std::vector<eng::FiniteTimeAction*> steps;
    if (delay > 0.f) steps.push_back(eng::DelayTime::create(delay));
    steps.push_back(eng::FadeIn::create(FADE_SECONDS));
    steps.push_back(eng::DelayTime::create(kHoldSeconds));
    steps.push_back(eng::CallFunc::create([this] { openComplete(); }));
    runAction(eng::Sequence::create(steps));
    // The banner slides in from the right.
    if (eng::Menu* menu = getMenu()) {
        menu->stopAllActions();
        menu->setPosition(eng::Director::getInstance().getVisibleSize().width, 0);
        menu->runAction(eng::MoveTo::create(SLIDE_SECONDS, {0, 0}));
        menu->setVisible(true);
    }
}

void LevelupTelop::close() {
    // A tap while it slides in turns it round at once.
    stopAllActions();
    // Stopping the popup's own actions also drops an openComplete() that has not come yet.
    // Disabling the menu keeps further taps from starting the closing again.
    if (eng::Menu* menu = getMenu()) {
        menu->stopAllActions();
        menu->runAction(
            eng::MoveTo::create(SLIDE_SECONDS, {-eng::Director::getInstance().getVisibleSize().width, 0}));
        menu->setEnabled(false);
    }
    // The hold equals SLIDE_SECONDS, so the banner is out of view before the dim begins to fade.
    runAction(eng::Sequence::create(eng::DelayTime::create(kHoldSeconds), eng::FadeOut::create(FADE_SECONDS),
                                    eng::CallFunc::create([this] { closeComplete(); })));
}

void LevelupTelop::closeComplete() {
    letGo(this);
    PopupBase::closeComplete();
}
