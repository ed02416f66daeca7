/*
 * Tests menus by sending presses, moves and releases through the fixture and looking at which item
 * callbacks ran. A fixed-priority listener behind the menus counts the touches that they did not
 * swallow, so a test can tell a claimed touch from an ignored one. The table tests build a new
 * menu for each case and remove it at the end, so that an old menu can't take the next case's
 * touches. Further tests cover how selection follows the finger, which picture an item shows, and
 * what a callback may do to its menu.
 */
#include "../text/UiTestSupport.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemLabel.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/menu/MenuItemToggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::Vec2;

// Stands in for a picture: only its size matters to the tests.
eng::Node* box(float w, float h) {
    eng::Node* n = eng::Node::create();
    n->setContentSize(eng::Size(w, h));
    return n;
}

class MenuTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Whatever the menu lets through lands here.
        auto* below = eng::EventListenerTouchOneByOne::create();
        below->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            ++touchesBelow;
            return true;
        };
        // Positive fixed priorities come after the listeners of scene nodes, so this one hears a
        // touch only if no menu swallowed it.
        eng::Director::getInstance().getEventDispatcher()->addEventListenerWithFixedPriority(below, 10);
    }

    // An item of 100 x 80 centred at (200, 300) in a menu at the origin.
    eng::MenuItem* addItem(eng::Menu* menu, const std::string& name) {
        // The item covers x 150..250 and y 260..340 in the menu's space. The name is captured by
        // value, since the callback runs long after this function has returned.
        auto* item = eng::MenuItemSprite::create(box(100, 80), nullptr,
                                                 [this, name](eng::Ref*) { calls.push_back(name); });
        item->setPosition(200, 300);
        menu->addChild(item);
        return item;
    }

    std::vector<std::string> calls;
    int touchesBelow = 0;
};

TEST_F(MenuTest, TapsActivateOnlyWhatTheyShould) {
    // activated tells whether the callback runs, claimed whether the menu took the touch at its
    // start. They differ for a release outside the item: the touch was taken, but nothing is
    // activated.
    struct Case {
        const char* name;
        std::function<void(eng::Menu*, eng::MenuItem*)> setup;
        Vec2 from, to;
        bool activated;
        bool claimed;
    } cases[] = {
        {"tap inside", [](eng::Menu*, eng::MenuItem*) {}, {200, 300}, {210, 310}, true, true},
        {"tap on the edge", [](eng::Menu*, eng::MenuItem*) {}, {150, 260}, {150, 260}, true, true},
        {"release outside", [](eng::Menu*, eng::MenuItem*) {}, {200, 300}, {400, 300}, false, true},
        {"begin outside", [](eng::Menu*, eng::MenuItem*) {}, {400, 300}, {200, 300}, false, false},
        {"disabled item",
         [](eng::Menu*, eng::MenuItem* i) { i->setEnabled(false); },
         {200, 300},
         {200, 300},
         false,
         false},
        {"hidden item",
         [](eng::Menu*, eng::MenuItem* i) { i->setVisible(false); },
         {200, 300},
         {200, 300},
         false,
         false},
        {"disabled menu",
         [](eng::Menu* m, eng::MenuItem*) { m->setEnabled(false); },
         {200, 300},
         {200, 300},
         false,
         false},
        {"hidden menu",
         [](eng::Menu* m, eng::MenuItem*) { m->setVisible(false); },
         {200, 300},
         {200, 300},
         false,
         false},
        {"moved menu",
         [](eng::Menu* m, eng::MenuItem*) { m->setPosition(500, 0); },
         {700, 300},
         {700, 300},
         true,
         true},
    };
    for (const Case& c : cases) {
        calls.clear();
        touchesBelow = 0;
        eng::Menu* menu = eng::Menu::create();
        eng::MenuItem* item = addItem(menu, "item");
        scene->addChild(menu);
        // Setup runs after the menu has joined the scene, so it changes a live menu. In the moved
        // case the item's centre lands at 200 + 500 = 700, which is where that case taps.
        c.setup(menu, item);
        press(c.from);
        move(c.to);
        release(c.to);
        EXPECT_EQ(calls.size(), c.activated ? 1u : 0u) << c.name;
        // The listener below counts only touch starts, so an unclaimed tap adds exactly 1, however
        // far the finger moves.
        EXPECT_EQ(touchesBelow, c.claimed ? 0 : 1) << c.name;
        EXPECT_FALSE(item->isSelected()) << c.name;
        menu->removeFromParent();
    }
}

// A menu tracks one touch; once that touch is lost, cancelled or given up, it must take the
// next one instead of waiting for an end that will never come.
TEST_F(MenuTest, AMenuWhoseTouchIsLostTakesTheNextTap) {
    using Code = eng::EventTouch::EventCode;
    // The outer press and the lift after it frame each case. What happens between them decides
    // whether that lift still ends a touch of the menu.
    struct Case {
        const char* name;
        // Between the press on the item and the next lift.
        std::function<void(eng::Menu*)> meanwhile;
        bool liftActivates;  // the lift ends a touch the menu took afresh
    } cases[] = {
        {"the finger begins again: its end was lost",
         [](eng::Menu*) {
             // The same finger goes down a second time without a lift. The menu must drop the old
             // touch and take this one, so the lift that follows activates the item.
             press({200, 300});
         },
         true},
        {"the touch is cancelled",
         [](eng::Menu*) {
             touch(Code::CANCELLED, {200, 300});
         },
         false},
        {"disabled while down, enabled after the lift",
         [](eng::Menu* m) {
             m->setEnabled(false);
             // The lift comes while the menu is disabled. Enabling it afterwards must not leave it
             // waiting for this touch.
             release({200, 300});
             m->setEnabled(true);
         },
         false},
        {"hidden while down, shown after the lift",
         [](eng::Menu* m) {
             m->setVisible(false);
             // The same as for the disabled menu: a hidden one doesn't act on the lift, and it
             // must not remember the touch when shown again.
             release({200, 300});
             m->setVisible(true);
         },
         false},
        {"paused while down, resumed after the lift",
         [](eng::Menu* m) {
             m->pause();
             // Pausing the node also keeps the lift from activating the item, and the claim must
             // not survive the resume.
             release({200, 300});
             m->resume();
         },
         false},
    };
    for (const Case& c : cases) {
        calls.clear();
        eng::Menu* menu = eng::Menu::create();
        eng::MenuItem* item = addItem(menu, "item");
        scene->addChild(menu);
        press({200, 300});
        c.meanwhile(menu);
        EXPECT_TRUE(calls.empty()) << c.name;
        // Only in the first case does this lift end a touch that the menu holds. In the others the
        // touch is already over for the menu, so nothing may run.
        release({200, 300});
        EXPECT_EQ(calls.size(), c.liftActivates ? 1u : 0u) << c.name;
        calls.clear();
        // The real check: whatever happened before, a whole new tap must work.
        tap({200, 300});
        EXPECT_EQ(calls, std::vector<std::string>{"item"}) << c.name;
        EXPECT_FALSE(item->isSelected()) << c.name;
        menu->removeFromParent();
    }
}

TEST_F(MenuTest, SelectionFollowsTheFingerAndTheFrontItemWins) {
    eng::Menu* menu = eng::Menu::create();
    eng::MenuItem* back = addItem(menu, "back");
    eng::MenuItem* front = addItem(menu, "front");
    // The item now covers x 210..310. It was added after back at the same z, so it is in front
    // where the two overlap.
    front->setPosition(260, 300);  // overlaps back on x 210..250
    scene->addChild(menu);

    // x 230 lies inside both items, so this shows which one wins.
    press({230, 300});
    EXPECT_TRUE(front->isSelected());
    EXPECT_FALSE(back->isSelected());
    // x 160 is only in back. The selection moves from item to item while the same touch is held.
    move({160, 300});
    EXPECT_TRUE(back->isSelected());
    EXPECT_FALSE(front->isSelected());
    // Outside both items nothing is selected, but the menu keeps the touch, so sliding back in
    // selects again.
    move({600, 600});
    EXPECT_FALSE(back->isSelected());
    move({165, 300});
    // The item under the finger at the lift is activated, although the touch began on the other
    // one.
    release({165, 300});
    EXPECT_EQ(calls, std::vector<std::string>{"back"});
}

TEST_F(MenuTest, SpriteItemShowsThePictureOfItsState) {
    eng::Node* normal = box(100, 80);
    eng::Node* selected = box(100, 80);
    eng::Node* disabled = box(100, 80);
    auto* item = eng::MenuItemSprite::create(normal, selected, disabled, nullptr);
    item->setPosition(200, 300);
    eng::Menu* menu = eng::Menu::createWithItem(item);
    scene->addChild(menu);
    // Reads the three pictures afresh on each call, in the order normal, selected, disabled.
    // Exactly one should be visible at a time.
    auto shown = [&] {
        return std::vector<bool>{normal->isVisible(), selected->isVisible(), disabled->isVisible()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    press({200, 300});
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    release({200, 300});
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    item->setEnabled(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));

    // Without a disabled picture the normal one stays.
    auto* plain = eng::MenuItemSprite::create(box(10, 10), nullptr, nullptr, nullptr);
    plain->setEnabled(false);
    EXPECT_TRUE(plain->getNormalImage()->isVisible());
}

TEST_F(MenuTest, ToggleSwitchesBeforeItsCallback) {
    std::vector<unsigned> seen;
    auto* toggle = eng::MenuItemToggle::createWithCallback(
        [&seen](eng::Ref* sender) {
            // The toggle passes itself as the sender. Reading the index here shows whether the
            // switch has already happened when the callback runs.
            seen.push_back(static_cast<eng::MenuItemToggle*>(sender)->getSelectedIndex());
        },
        eng::MenuItemSprite::create(box(100, 80), nullptr, nullptr),
        eng::MenuItemSprite::create(box(100, 80), nullptr, nullptr));
    ASSERT_NE(toggle, nullptr);
    // Starting at 1 of two entries, three taps give 0, 1 and 0. Setting the index by code does not
    // run the callback, or seen would hold more than three values.
    toggle->setSelectedIndex(1);
    toggle->setPosition(200, 300);
    scene->addChild(eng::Menu::createWithItem(toggle));

    tap({200, 300});
    tap({200, 300});
    tap({200, 300});
    EXPECT_EQ(seen, (std::vector<unsigned>{0, 1, 0}));
    EXPECT_EQ(toggle->getSelectedItem(), toggle->getSubItems()[0].get());
    EXPECT_EQ(toggle->getChildrenCount(), 1u) << "one entry on show";

    toggle->setSelectedIndex(7);  // out of range: ignored
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    toggle->setEnabled(false);
    tap({200, 300});
    EXPECT_EQ(seen.size(), 3u);
    // Entry 1 is not on show at this point, so disabling the toggle has to reach the hidden
    // entries too.
    EXPECT_FALSE(toggle->getSubItems()[1]->isEnabled());
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    eng::Menu* menu = eng::Menu::create();
    auto* item = eng::MenuItemSprite::create(box(100, 80), nullptr, [&menu, this](eng::Ref*) {
        calls.push_back("closed");
        // Takes the menu out of the scene while it is still handling the touch, so the menu, the
        // item and this callback must stay alive until the call has returned.
        menu->removeFromParent();
    });
    item->setPosition(200, 300);
    menu->addChild(item);
    scene->addChild(menu);
    tap({200, 300});
    tap({200, 300});
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
    // The first tap was swallowed by the menu. The second finds no menu and falls through to the
    // listener below.
    EXPECT_EQ(touchesBelow, 1);
}

TEST_F(MenuTest, LabelItemGreysWhenDisabledAndKeepsItsColourBack) {
    auto* item = eng::MenuItemLabel::create(box(50, 20));
    // Set before disabling, so this red is the colour that has to return, and not a default one.
    item->setColor(eng::Color3B(255, 0, 0));
    item->setEnabled(false);
    EXPECT_EQ(item->getColor(), item->getDisabledColor());
    item->setEnabled(true);
    EXPECT_EQ(item->getColor(), eng::Color3B(255, 0, 0));
    // The item takes its size from the label node it was given.
    EXPECT_EQ(item->getContentSize(), eng::Size(50, 20));
}

}  // namespace
