/*
 * Runs the life of a modal window: init builds background and menu, open fades in, close fades out
 * and closeComplete takes the window apart. The steps are virtual and called through actions on
 * the window itself, so a subclass can replace one and keep the rest. The menu is enabled when the
 * opening ends and disabled when closing starts.
 */
#include "common/PopupBase.h"

#include "common/NodeHelpers.h"
#include "common/TapSound.h"

#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/menu/Menu.h"
#include "engine/scene/LayerColor.h"

bool PopupBase::init() {
    if (!MaskLayer::init()) return false;
    // Lets the fades on the window reach its children too.
    setCascadeOpacityEnabled(true);
    if (!CreateLayerColor(this, TAG_BACKGROUND, backgroundColor(), {0, 0}, eng::Vec2::ANCHOR_BOTTOM_LEFT,
                          eng::Size::ZERO))
        return false;
    eng::Menu* menu = CreateMenu(nullptr, TAG_MENU, {0, 0});
    if (!menu) return false;
    // Held until it joins the window: a failed layout leaves nothing behind.
    eng::RefPtr<eng::Menu> keep(menu);
    // The menu has no parent during the layout. Tags 0 and 1 belong to this class, so subclasses
    // number their children from 2, or getMenu may find the wrong one.
    if (!initLayout(menu)) return false;
    addChild(menu);
    return true;
}

PopupBase::PresenceObserver& PopupBase::presenceObserver() {
    static PresenceObserver observer;
    return observer;
}

void PopupBase::setPresenceObserver(PresenceObserver observer) {
    presenceObserver() = std::move(observer);
}

void PopupBase::onEnter() {
    MaskLayer::onEnter();
    if (presenceObserver()) presenceObserver()(*this, true);
}

void PopupBase::onExit() {
    // Reported before the base leaves, mirroring onEnter, which reports after the base has
    // entered.
    if (presenceObserver()) presenceObserver()(*this, false);
    MaskLayer::onExit();
}

eng::Color4B PopupBase::backgroundColor() {
    return eng::Color4B(0, 0, 0, 128);
}

void PopupBase::playOpenSound() {
    playTapSound();
}

void PopupBase::open(float delay) {
    setOpacity(0);
    std::vector<eng::FiniteTimeAction*> sequence;
    // With a delay of 0.5, openBegin runs at 0.5 seconds and openComplete at 0.8; zero or less
    // starts at once.
    if (delay > 0.f) sequence.push_back(eng::DelayTime::create(delay));
    sequence.push_back(eng::CallFunc::create([this] { openBegin(); }));
    sequence.push_back(eng::FadeIn::create(FADE_SECONDS));
    sequence.push_back(eng::CallFunc::create([this] { openComplete(); }));
    runAction(eng::Sequence::create(sequence));
}

void PopupBase::openBegin() {
    playOpenSound();
}

void PopupBase::openComplete() {
    setMenuEnabled(true);
}

void PopupBase::close() {
    // Closing wins over an opening still under way, which would enable the menu again.
    stopAllActions();
    playTapSound();
    // No second tap: a double tap closes once.
    setMenuEnabled(false);
    runAction(eng::Sequence::create(eng::FadeOut::create(FADE_SECONDS),
                                    eng::CallFunc::create([this] { closeComplete(); })));
}

void PopupBase::closeComplete() {
    // Leaving the parent may drop the last reference; this one holds the window until the function
    // ends.
    eng::RefPtr<PopupBase> keep(this);
    removeAllChildrenWithCleanup(true);
    if (getParent()) removeFromParentAndCleanup(true);
}

void PopupBase::onTapClose(eng::Ref*) {
    close();
}

eng::Menu* PopupBase::getMenu() const {
    return dynamic_cast<eng::Menu*>(getChildByTag(TAG_MENU));
}

void PopupBase::setMenuEnabled(bool enabled) {
    if (eng::Menu* menu = getMenu()) menu->setEnabled(enabled);
}
