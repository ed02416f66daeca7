/*
 * Lays out a framed window whose title, list, decoration and close button are all children of one
 * sprite, so moving or scaling that sprite carries them along. Subclasses call this init first and
 * then fill contentList. Closing only dispatches an event; the screen does not remove itself.
 */
#include "home/sub/CmnWndScene.h"

#include "common/NodeHelpers.h"
#include "common/TapSound.h"
#include "common/ViewHelpers.h"
#include "home/HomeEvents.h"

#include "engine/event/EventDispatcher.h"
#include "engine/menu/Menu.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/ListView.h"

namespace mirel::scene::home::sub {

namespace {
constexpr float kTitleY = 750;
}  // namespace

bool CmnWndScene::init() {
    eng::Sprite* window =
        CreateSpriteFrame(this, TAG_WINDOW, "cmn_wind_002.png", {0, 0}, eng::Vec2::ANCHOR_BOTTOM_LEFT);
    if (!window) return false;
    const eng::Size size = window->getContentSize();
    contentList = CreateListView(window, TAG_CONTENT, {size.width - 128, size.height - 84}, {48, 48},
                                 eng::Vec2::ANCHOR_BOTTOM_LEFT, eng::ui::ScrollView::Direction::VERTICAL);
    if (!contentList) return false;
    CreateSpriteFrame(window, TAG_DECORATION, "cmn_wind_001.png", {-60, -152}, eng::Vec2::ANCHOR_BOTTOM_LEFT);
    CreateSpriteFrame(window, TAG_TITLE, getTitleLabelName(), {size.width * 0.5f, kTitleY},
                      eng::Vec2::ANCHOR_MIDDLE);
    eng::Menu* menu = CreateMenu(window, TAG_MENU, {0, 0});
    CreateMenuItemLabelWithSpriteFrame(
        menu, TAG_CLOSE, "cmn_btn_close.png", [this](eng::Ref* sender) { onTapCloseButton(sender); },
        {size.width * 0.5f, -64}, eng::Vec2::ANCHOR_MIDDLE);
    // The centred position has to be set before fitToScreen, which reads it and leaves it alone
    // when everything already fits.
    window->setPosition(adjustContentCenter(size));
    // The decoration and the close button hang below the window, the title above it.
    eng::Rect shown(eng::Vec2::ZERO, size);
    for (eng::Node* part : {window->getChildByTag(TAG_DECORATION), window->getChildByTag(TAG_TITLE),
                            menu ? menu->getChildByTag(TAG_CLOSE) : nullptr}) {
        // Bounding boxes of children are in the window's own space, as fitToScreen expects. The
        // decoration starts at -60, -152, so the joined box gets a negative origin. Parts that
        // could not be made are left out.
        if (part != nullptr) shown = shown.unionWithRect(part->getBoundingBox());
    }
    fitToScreen(window, shown);
    return true;
}

void CmnWndScene::onTapCloseButton(eng::Ref*) {
    playTapSound();
    eng::Director::getInstance().getEventDispatcher()->dispatchCustomEvent(mirel::event::CALL_MENU);
}

}  // namespace mirel::scene::home::sub
