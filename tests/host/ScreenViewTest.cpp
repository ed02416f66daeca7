// What the built-in player may press: only buttons on screen, shown, enabled, in an enabled
// menu, inside their list's viewport and in front of every layer that takes all touches; and
// a press at the point it reads lands on that button.
#include "PlayFixture.h"
#include "autoplay/ScreenView.h"
#include "common/MaskLayer.h"
#include "common/NodeHelpers.h"
#include "desktop/AdLayer.h"

#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"

#include <string>
#include <vector>

namespace {

using host::autoplay::readScreen;

class ScreenViewTest : public test::PlayFixture {
protected:
    eng::MenuItem* button(eng::Menu* menu, const char* name, eng::Vec2 at) {
        auto* item = eng::MenuItem::create([this, name](eng::Ref*) { pressed.emplace_back(name); });
        item->setContentSize({200, 100});
        item->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        item->setPosition(at);
        item->setName(name);
        menu->addChild(item);
        return item;
    }
    eng::Menu* menu(eng::Node* parent, int z = 0) {
        eng::Menu* m = eng::Menu::create();
        m->setPosition({0, 0});
        parent->addChild(m, z);
        return m;
    }
    static std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& b : readScreen().buttons) out.push_back(b.name);
        return out;
    }

    std::vector<std::string> pressed;
};

TEST_F(ScreenViewTest, OnlyWhatAFingerCouldPressIsOffered) {
    eng::Layer* layer = eng::Layer::create();
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    const eng::Vec2 mid(visible.width / 2, visible.height / 2);
    eng::Menu* open = menu(layer);
    button(open, "shown", mid);
    button(open, "disabled", mid + eng::Vec2(0, 300))->setEnabled(false);
    button(open, "offScreen", eng::Vec2(-400, mid.y));
    button(open, "hidden", mid - eng::Vec2(0, 300))->setVisible(false);
    eng::Menu* hiddenMenu = menu(layer);
    hiddenMenu->setVisible(false);
    button(hiddenMenu, "inHiddenMenu", mid + eng::Vec2(300, 0));
    eng::Menu* offMenu = menu(layer);
    offMenu->setEnabled(false);
    button(offMenu, "inDisabledMenu", mid - eng::Vec2(300, 0));
    // A list shows what lies inside its viewport only.
    auto* list = eng::ui::ScrollView::create();
    list->setContentSize({400, 300});
    list->setPosition({100, 100});
    layer->addChild(list);
    eng::Menu* rows = menu(list);
    button(rows, "inView", {200, 150});
    button(rows, "scrolledAway", {200, 900});
    show(layer);

    EXPECT_EQ(names(), (std::vector<std::string>{"shown", "inView"}));
    EXPECT_EQ(readScreen().modal, "");

    // A window over the screen: only its own buttons and what is drawn above it remain.
    MaskLayer* mask = MaskLayer::create();
    layer->addChild(mask, 10);
    button(menu(mask), "inWindow", mid + eng::Vec2(0, 150));
    button(menu(layer, 11), "aboveWindow", mid - eng::Vec2(0, 150));
    frame();
    EXPECT_EQ(names(), (std::vector<std::string>{"inWindow", "aboveWindow"}));
    EXPECT_EQ(readScreen().modal, "MaskLayer");

    // The point read is where the button takes the press.
    for (const auto& b : readScreen().buttons) {
        const eng::Vec2 at = eng::Director::getInstance().getOpenGLView()->convertToDesign(b.screen);
        tap(at);
    }
    EXPECT_EQ(pressed, (std::vector<std::string>{"inWindow", "aboveWindow"}));
}

// A full-screen ad covers everything: the player sees it and where its close button is, and a
// press there closes it.
TEST_F(ScreenViewTest, AnAdOverTheGameIsSeenWithItsCloseButton) {
    eng::Layer* layer = eng::Layer::create();
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    button(menu(layer), "underAd", eng::Vec2(visible.width / 2, visible.height / 2));
    show(layer);
    AdLayer* ads = AdLayer::create(kDefaultTTFFile);
    ASSERT_NE(ads, nullptr);
    eng::Director::getInstance().addOverlayNode(ads);
    bool closed = false;
    ads->showInterstitial([&closed](bool) { closed = true; });
    frame();

    const host::autoplay::ScreenView view = readScreen();
    EXPECT_TRUE(view.adShowing);
    EXPECT_FALSE(view.adIsVideo);
    EXPECT_EQ(view.modal, "AdLayer");
    EXPECT_TRUE(view.buttons.empty());
    tap(eng::Director::getInstance().getOpenGLView()->convertToDesign(view.adButton));
    EXPECT_TRUE(closed);
    EXPECT_FALSE(readScreen().adShowing);
    EXPECT_TRUE(pressed.empty());
    eng::Director::getInstance().removeOverlayNode(ads);
}

}  // namespace
