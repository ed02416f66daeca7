/*
 * Builds a two-picture switch and routes its taps to one callback. createWithCallback passes the
 * callback to initWithOnOff, which gives the base toggle a lambda calling onToggleCallback; that
 * virtual step runs the stored callback, so a subclass can change what a tap does.
 */
#include "home/sub/MenuItemToggleOnOff.h"

#include "common/NodeHelpers.h"

#include "engine/menu/MenuItemLabel.h"

MenuItemToggleOnOff* MenuItemToggleOnOff::createWithCallback(Callback callback) {
    return eng::createWith<MenuItemToggleOnOff>(
        [&](MenuItemToggleOnOff& toggle) { return toggle.initWithOnOff(std::move(callback)); });
}

bool MenuItemToggleOnOff::initWithOnOff(Callback function) {
    eng::MenuItemLabel* off = CreateMenuItemLabelWithSpriteFrame(nullptr, 0, "cmn_btn_off.png", nullptr,
                                                                 {0, 0}, eng::Vec2::ANCHOR_MIDDLE);
    eng::MenuItemLabel* on = CreateMenuItemLabelWithSpriteFrame(nullptr, 0, "cmn_btn_on.png", nullptr, {0, 0},
                                                                eng::Vec2::ANCHOR_MIDDLE);
    if (!off || !on) return false;
    if (!initWithCallback([this](eng::Ref* sender) { onToggleCallback(sender); }, {off, on})) return false;
    // Moved only after the base is set up, so a failed init stores nothing.
    callback = std::move(function);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItemToggleOnOff::onToggleCallback(eng::Ref* sender) {
    // Calling an empty std::function would throw, hence the test.
    if (callback) callback(sender);
}
