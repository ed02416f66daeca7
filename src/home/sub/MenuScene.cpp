/*
 * Lays out a grid of picture buttons and turns each tap into a custom event on the director's
 * dispatcher. init walks a table that pairs a position, picture and tag with a member handler; the
 * handlers do no more than call send, so what a button opens is decided by whoever listens for its
 * event.
 */
#include "home/sub/MenuScene.h"

#include "app/App.h"
#include "common/NodeHelpers.h"
#include "home/HomeEvents.h"

#include "engine/event/EventDispatcher.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Director.h"

namespace mirel::scene::home::sub {

namespace {

void send(const char* event) {
    eng::Director::getInstance().getEventDispatcher()->dispatchCustomEvent(event);
}

}  // namespace

bool MenuScene::init() {
    eng::Menu* menu = CreateMenu(this, TAG_MENU, adjustContentCenter({GRID_SIZE, GRID_SIZE}));
    if (!menu) return false;
    struct Button {
        eng::Vec2 position;
        const char* frame;
        int tag;
        void (MenuScene::*handler)(eng::Ref*);
    };
    // Only a set m_NoWallAd takes the button away; without an App instance it stays.
    const bool wall = !(app::App::m_Instance && app::App::m_Instance->m_NoWallAd);
    // Centres lie 393 apart: 168, 561 and 954 across, 167, 560 and 953 up. Positions are fixed, so
    // a skipped button leaves its cell empty and the others do not move.
    const Button buttons[] = {
        {{168, 953}, "menu_001.png", TAG_CONFIG, &MenuScene::onTapConfig},
        {{954, 953}, "menu_003.png", TAG_RECOMMEND, &MenuScene::onTapRecommend},
        {{168, 560}, "menu_004.png", TAG_HELP, &MenuScene::onTapHelp},
        {{561, 560}, "menu_005.png", TAG_APP1, &MenuScene::onTapApp1},
        {{954, 560}, "menu_006.png", TAG_POLICY, &MenuScene::onTapPolicy},
        {{561, 167}, "menu_008.png", TAG_COMMERCIAL, &MenuScene::onTapCommercial},
    };
    for (const Button& button : buttons) {
        // The offer wall only while the version file allows it.
        if (button.tag == TAG_RECOMMEND && !wall) continue;
        // The lambda copies the handler pointer, because the table is local to init and gone by
        // the time of a tap.
        CreateMenuItemLabelWithSpriteFrame(
            menu, button.tag, button.frame,
            [this, handler = button.handler](eng::Ref* sender) { (this->*handler)(sender); }, button.position,
            eng::Vec2::ANCHOR_MIDDLE);
    }
    // The buttons' pictures reach a little past the grid.
    eng::Rect shown(0, 0, GRID_SIZE, GRID_SIZE);
    // The union starts from the whole grid, so the fitted area is at least 1121 by 1121 even when
    // a button is skipped.
    for (eng::Node* button : menu->getChildren()) shown = shown.unionWithRect(button->getBoundingBox());
    fitToScreen(menu, shown);
    return true;
}

void MenuScene::onTapConfig(eng::Ref*) {
    send(mirel::event::CALL_CONFIG);
}

void MenuScene::onTapRecommend(eng::Ref*) {
    send(mirel::event::CALL_RECOMMEND);
}

void MenuScene::onTapHelp(eng::Ref*) {
    send(mirel::event::CALL_HELP);
}

void MenuScene::onTapApp1(eng::Ref*) {
    send(mirel::event::CALL_APPSTORE1);
}

void MenuScene::onTapPolicy(eng::Ref*) {
    send(mirel::event::CALL_POLICY);
}

void MenuScene::onTapCommercial(eng::Ref*) {
    send(mirel::event::CALL_COMMERCIAL);
}

void MenuScene::registerTag() {
    registerScreen<MenuScene>(SceneTag::Menu);
}

}  // namespace mirel::scene::home::sub
