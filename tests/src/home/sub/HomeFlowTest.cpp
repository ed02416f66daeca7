/*
 * Runs whole journeys through the home scene: buying and using a trap, opening and closing the
 * help window, and sharing for a reward. Taps land on the centre of the real buttons, the home
 * scene handles what the screens send, and the tests then read the save data and the current
 * scene's tag. Dialog answers come through the native callbacks of Alert and LineModule instead of
 * a tap. Scene switches and window animations need frames to pass before the next check.
 */
#include "PlayFixture.h"
#include "app/App.h"
#include "data/DTrap.h"
#include "home/HomeEvents.h"
#include "home/HomeScene.h"
#include "home/Navigator.h"
#include "home/sub/CmnWndScene.h"
#include "home/sub/ItemScene.h"
#include "home/sub/MenuScene.h"
#include "home/sub/ShareScene.h"
#include "home/sub/TrapDetail.h"
#include "home/sub/TrapListItem.h"
#include "platform/Alert.h"
#include "platform/LineModule.h"

#include "engine/text/Label.h"
#include "engine/ui/ListView.h"

#include <gtest/gtest.h>

namespace {

using mirel::scene::home::HomeScene;
using mirel::scene::home::SceneTag;
using mirel::scene::home::sub::CmnWndScene;
using mirel::scene::home::sub::ItemScene;
using mirel::scene::home::sub::MenuScene;
using mirel::scene::home::sub::ShareScene;

// The screens inside the running home scene, driven by taps on their own buttons: what they
// send reaches the home scene, which pays, stocks up and switches.
class HomeFlowTest : public test::PlayFixture {
protected:
    // The level is written before the home scene starts, so the scene is built on it. A failed
    // assertion here keeps the test body from running.
    void SetUp() override {
        PlayFixture::SetUp();
        svd().getGirlState()->level = 1;
        home = runHome();
        ASSERT_NE(home, nullptr);
    }

    // Taps take world coordinates, so the centre of the node is converted from its own space. A
    // null node fails the test but only leaves this helper; the caller goes on.
    void tapNode(const eng::Node* node) {
        ASSERT_NE(node, nullptr);
        const eng::Size size = node->getContentSize();
        tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    void tapNavigator(int tag) {
        tapNode(home->getNavigator()->getChildByTag(Navigator::TAG_MAIN_MENU)->getChildByTag(tag));
        frames(2);  // the swap happens on the next frame
    }
    // Gives 0 while no sub-screen is current.
    [[nodiscard]] int currentTag() const {
        return home->getCurrentScene() ? home->getCurrentScene()->getTag() : 0;
    }

    HomeScene* home = nullptr;
};

TEST_F(HomeFlowTest, BuyingAndUsingATrapFromTheItemScreen) {
    // Set before the screen opens, so that the coffee row is built with enough points to buy.
    svd().getTrapRecord(ITEM_POINTS)->stock = 100;
    tapNavigator(Navigator::TAG_ITEM);
    auto* items = dynamic_cast<ItemScene*>(home->getCurrentScene());
    ASSERT_NE(items, nullptr);
    TrapListItem* coffee = nullptr;  // 30 points
    for (eng::ui::Widget* row : items->getListView()->getItems()) {
        auto* r = dynamic_cast<TrapListItem*>(row);
        if (r->getTrap()->id == 1) coffee = r;
    }
    ASSERT_NE(coffee, nullptr);
    // The first rows are the special items; the coffee row is on screen.
    tapNode(coffee->getChildByTag(TrapListItem::TAG_MENU)->getChildByTag(TrapListItem::TAG_BUY));
    ASSERT_TRUE(TrapDetail::isRunningInstance());
    frames(30);
    TrapDetail* window = TrapDetail::getInstance();
    // The quantity starts at 1, so five unchecked steps would give 6. The purse stops it at 3,
    // since 3 × 30 = 90 fits into 100 and 120 does not.
    for (int i = 0; i < 5; ++i) window->onTapIncrement(nullptr);
    EXPECT_EQ(window->getQuantity(), 3) << "100 points pay for three";
    tapNode(window->getChildByTag(TrapDetail::TAG_MENU)->getChildByTag(TrapDetail::TAG_OK));
    EXPECT_EQ(svd().getTrapRecord(ITEM_POINTS)->stock, 10);
    EXPECT_EQ(svd().getTrapRecord(1)->stock, 3);
    auto* owned = dynamic_cast<eng::Label*>(coffee->getChildByTag(TrapListItem::TAG_OWNED));
    EXPECT_EQ(owned->getString(), "所持数/3");
    EXPECT_FALSE(coffee->isBuyEnabled()) << "10 points are not enough any more";
    // Confirming the purchase message closes the window; the frames let the closing finish before
    // the check.
    Alert::nativeOnClickAlertPositive();
    frames(30);
    EXPECT_FALSE(TrapDetail::isRunningInstance());

    // Using one trap takes it from the stock, 3 to 2, and makes it the set trap.
    tapNode(coffee->getChildByTag(TrapListItem::TAG_MENU)->getChildByTag(TrapListItem::TAG_USE));
    EXPECT_EQ(svd().getSettingTrap(), 1);
    EXPECT_EQ(svd().getTrapRecord(1)->stock, 2);
    EXPECT_TRUE(coffee->getChildByTag(TrapListItem::TAG_SET_MARKER)->isVisible());
    EXPECT_EQ(sent(mirel::event::ITEM_USE_TRAP), 1);
}

TEST_F(HomeFlowTest, TheMenuWindowsComeBackToTheMenu) {
    tapNavigator(Navigator::TAG_MENU);
    ASSERT_EQ(currentTag(), static_cast<int>(SceneTag::Menu));
    tapNode(home->getCurrentScene()->getChildByTag(MenuScene::TAG_MENU)->getChildByTag(MenuScene::TAG_HELP));
    frames(2);
    ASSERT_EQ(currentTag(), static_cast<int>(SceneTag::Help));
    tapNode(home->getCurrentScene()
                ->getChildByTag(CmnWndScene::TAG_WINDOW)
                ->getChildByTag(CmnWndScene::TAG_MENU)
                ->getChildByTag(CmnWndScene::TAG_CLOSE));
    frames(2);
    EXPECT_EQ(currentTag(), static_cast<int>(SceneTag::Menu));
    EXPECT_FALSE(home->getStreetScene()->isVisible());
}

TEST_F(HomeFlowTest, SharingFromTheShareScreenRewardsOnce) {
    tapNavigator(Navigator::TAG_SHARE);
    ASSERT_EQ(currentTag(), static_cast<int>(SceneTag::Share));
    eng::Node* menu =
        home->getCurrentScene()->getChildByTag(ShareScene::TAG_PANEL)->getChildByTag(ShareScene::TAG_MENU);
    tapNode(menu->getChildByTag(ShareScene::TAG_LINE));
    // Plays the platform's report that the share went through.
    LineModule::nativeOnSuccess();
    // The reward may be either item, so the two stocks are added: one gift gives a sum of 1
    // whichever it was.
    const int first = svd().getTrapRecord(ITEM_POWDER)->stock + svd().getTrapRecord(ITEM_HOIHOI)->stock;
    EXPECT_EQ(first, 1);
    ShareScene::dialogCallbackShare(1);  // again, within the same half-day
    EXPECT_EQ(svd().getTrapRecord(ITEM_POWDER)->stock + svd().getTrapRecord(ITEM_HOIHOI)->stock, 1);
}

}  // namespace
