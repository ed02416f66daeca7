/*
 * Assembles a settings row from a caption sprite and a switch in its own menu, inside a widget of
 * fixed size that a list can stack. If a part cannot be made, initialisation answers false.
 */
#include "home/sub/ConfigItem.h"

#include "common/NodeHelpers.h"
#include "home/sub/MenuItemToggleOnOff.h"

#include "engine/menu/Menu.h"

namespace {
// Caption and switch are centred at x 312 and 624 within this width, both at y 32, below the row's
// middle at 80.
const eng::Size kRowSize(928, 160);
}

ConfigItem* ConfigItem::createWithCallback(const char* captionFrame, eng::MenuItem::Callback callback,
                                           unsigned initialIndex) {
    return eng::createWith<ConfigItem>([&](ConfigItem& row) {
        // The callback is moved out here, so this initialiser can serve one row only.
        return row.initWithCallback(captionFrame, std::move(callback), initialIndex);
    });
}

bool ConfigItem::initWithCallback(const char* captionFrame, eng::MenuItem::Callback callback,
                                  unsigned initialIndex) {
    if (!Widget::init()) return false;
    setContentSize(kRowSize);
    if (!CreateSpriteFrame(this, TAG_CAPTION, captionFrame, {312, 32}, eng::Vec2::ANCHOR_MIDDLE))
        return false;
    MenuItemToggleOnOff* toggle = MenuItemToggleOnOff::createWithCallback(std::move(callback));
    if (!toggle) return false;
    toggle->setTag(TAG_TOGGLE);
    toggle->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    toggle->setPosition({624, 32});
    toggle->setSelectedIndex(initialIndex);
    return CreateMenu(this, toggle, TAG_MENU, {0, 0}) != nullptr;
}
