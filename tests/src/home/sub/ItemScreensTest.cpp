/*
 * Checks the item screens, their rows and the purchase window one screen at a time, without the
 * home scene's payment and stock handling. Tests write the save data first, open a screen, then
 * look up rows by trap id and child nodes by tag. Tables cover the unlock rule, the affordable
 * quantity, the use dialogs and the quantity picker. Actions are observed through the custom
 * events they send, the recorded Java calls and the message boxes. A row is refreshed by the
 * update event or validate(), and the purchase window is a shared instance that has to be closed
 * between tests.
 */
#include "ScreenFixture.h"
#include "data/DTrap.h"
#include "home/HomeEvents.h"
#include "home/sub/ItemForTrapScene.h"
#include "home/sub/ItemScene.h"
#include "home/sub/TrapDetail.h"
#include "home/sub/TrapListItem.h"
#include "platform/Alert.h"

#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/menu/Menu.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"
#include "engine/ui/ListView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using mirel::scene::home::SceneTag;
using mirel::scene::home::sub::ItemForTrapScene;
using mirel::scene::home::sub::ItemScene;

// ---- which items are offered ----------------------------------------------------------------

struct UnlockCase {
    int level;
    // The level from which the trap is offered; 0 and 1 are both open at level 1.
    int open;
    int clearCount;
    bool unlocked;
};

class TrapUnlockTest : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(TrapUnlockTest, LevelOrAClearedGame) {
    const UnlockCase& c = GetParam();
    DTrap trap;
    trap.open = c.open;
    MirelState girl{};
    girl.level = c.level;
    girl.clearCount = c.clearCount;
    EXPECT_EQ(TrapListItem::isUnlocked(trap, girl), c.unlocked);
}

// The level limit is inclusive: a trap of level 5 is locked at 4 and open at 5. A single clear
// overrides it, so a trap of level 13 is open at level 1.
INSTANTIATE_TEST_SUITE_P(Rows, TrapUnlockTest,
                         ::testing::Values(UnlockCase{1, 0, 0, true}, UnlockCase{1, 1, 0, true},
                                           UnlockCase{1, 2, 0, false}, UnlockCase{4, 5, 0, false},
                                           UnlockCase{5, 5, 0, true}, UnlockCase{1, 13, 1, true},
                                           UnlockCase{13, 13, 0, true}));

// ---- how many the points pay for ------------------------------------------------------------

struct QuantityCase {
    int32_t balance;
    int32_t price;
    int most;
};

class MaxQuantityTest : public ::testing::TestWithParam<QuantityCase> {};

TEST_P(MaxQuantityTest, BoundedByBalanceAnd99) {
    const QuantityCase& c = GetParam();
    EXPECT_EQ(TrapDetail::maxQuantity(c.balance, c.price), c.most);
}

// The quantity is balance divided by price, rounded down and capped at 99: 250 / 100 gives 2. At
// the largest balance, 99 × 21691754 = 2147483646 still fits, while 99 × 21691755 = 2147483745
// does not, so the result drops to 98. A price of 0 must give the cap and not divide by zero.
INSTANTIATE_TEST_SUITE_P(
    Purse, MaxQuantityTest,
    ::testing::Values(QuantityCase{0, 100, 0}, QuantityCase{99, 100, 0}, QuantityCase{250, 100, 2},
                      QuantityCase{100000, 1, 99}, QuantityCase{2147483647, 1, 99},
                      QuantityCase{2147483647, 21691754, 99}, QuantityCase{2147483647, 21691755, 98},
                      QuantityCase{2147483647, 2147483647, 1}, QuantityCase{2147483646, 2147483647, 0},
                      QuantityCase{0, 0, 99}),
    [](const auto& tc) {
        // Test names must be unique and hold only letters, digits and underscores. Balance and
        // price together differ in each row, and none is negative.
        return std::to_string(tc.param.balance) + "points_price" + std::to_string(tc.param.price);
    });

// ---- the screens ----------------------------------------------------------------------------

class ItemScreensTest : public test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        svd().getGirlState()->level = 1;
    }
    void TearDown() override {
        // The window instance outlives the screen that opened it, so one left open would be found
        // by the next test. It is closed, and a frame run, before the base fixture is torn down.
        if (TrapDetail::isRunningInstance()) TrapDetail::getInstance()->closeComplete();
        frame();
        ScreenFixture::TearDown();
    }

    // Points are kept as the stock of a trap record, like any other item. Rows already on screen
    // learn of the change through an update event.
    static void setPoints(int32_t points) { svd().getTrapRecord(ITEM_POINTS)->stock = points; }

    // The row of item `id` on a screen.
    static TrapListItem* rowOf(ItemScene* screen, int id) {
        // Widgets that are not trap rows are passed over, and an id without a row gives null.
        for (eng::ui::Widget* item : screen->getListView()->getItems()) {
            auto* row = dynamic_cast<TrapListItem*>(item);
            if (row && row->getTrap()->id == id) return row;
        }
        return nullptr;
    }
    static std::string text(const eng::Node* parent, int tag) {
        auto* label = dynamic_cast<const eng::Label*>(parent->getChildByTag(tag));
        // A missing label yields a marker text, so a comparison fails readably instead of reading
        // through null.
        return label ? label->getString() : "(none)";
    }
    // Needs an open window, since the buttons are looked up in the current instance's menu.
    static eng::MenuItem* detailButton(int tag) {
        return dynamic_cast<eng::MenuItem*>(
            TrapDetail::getInstance()->getChildByTag(TrapDetail::TAG_MENU)->getChildByTag(tag));
    }
    ItemScene* openItems(SceneTag tag = SceneTag::Item) {
        auto* screen = dynamic_cast<ItemScene*>(open(tag));
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
        // Callers may still receive null.
        EXPECT_NE(screen, nullptr);
        return screen;
    }
};

TEST_F(ItemScreensTest, ListsEveryItemOfTheMasterDataInOrder) {
    ItemScene* screen = openItems();
    ASSERT_NE(screen, nullptr);
    const auto& traps = DataManager::getInstance()->getTrapList();
    const auto rows = screen->getListView()->getItems();
    ASSERT_EQ(rows.size(), traps.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        // Compares pointers, so a row has to show the very object of the master list at the same
        // index, not an equal copy.
        EXPECT_EQ(dynamic_cast<TrapListItem*>(rows[i])->getTrap(), traps[i].get());
    }
    EXPECT_FLOAT_EQ(screen->getInitScrollPercent(), 0);
}

TEST_F(ItemScreensTest, ALockedRowIsASilhouetteWithoutButtons) {
    ItemScene* screen = openItems();
    TrapListItem* locked = rowOf(screen, 19);  // offered from level 13
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(text(locked, TrapListItem::TAG_NAME), "???");
    EXPECT_EQ(text(locked, TrapListItem::TAG_DETAIL), "まだ解放されていません");
    // A black tint turns the picture into a silhouette; the open row below keeps it white, which
    // leaves the colours as they are.
    EXPECT_EQ(locked->getChildByTag(TrapListItem::TAG_PICTURE)->getColor(), eng::Color3B::BLACK);
    // A locked row must not have these children at all; hiding them would not pass.
    for (int tag : {TrapListItem::TAG_OWNED, TrapListItem::TAG_PRICE, TrapListItem::TAG_DURATION,
                    TrapListItem::TAG_MENU}) {
        EXPECT_EQ(locked->getChildByTag(tag), nullptr) << tag;
    }
    EXPECT_FALSE(locked->isBuyEnabled());
    EXPECT_FALSE(locked->isUseEnabled());

    TrapListItem* open = rowOf(screen, 1);
    EXPECT_EQ(text(open, TrapListItem::TAG_NAME), "缶コーヒー");
    EXPECT_EQ(text(open, TrapListItem::TAG_PRICE), "30pt");
    EXPECT_EQ(text(open, TrapListItem::TAG_DURATION), "10分");
    EXPECT_EQ(open->getChildByTag(TrapListItem::TAG_PICTURE)->getColor(), eng::Color3B::WHITE);
}

TEST_F(ItemScreensTest, AfterAClearEveryRowIsOpen) {
    svd().getGirlState()->clearCount = 1;
    ItemScene* screen = openItems();
    for (eng::ui::Widget* item : screen->getListView()->getItems()) {
        EXPECT_NE(text(item, TrapListItem::TAG_NAME), "???");
    }
}

// A description wraps into the space between the name and the bottom line of the row.
TEST_F(ItemScreensTest, EveryDescriptionEndsAboveTheBottomLine) {
    // One clear unlocks the rows, so the real descriptions are measured and not the short text of
    // a locked row.
    svd().getGirlState()->clearCount = 1;
    ItemScene* screen = openItems();
    for (eng::ui::Widget* item : screen->getListView()->getItems()) {
        auto* row = dynamic_cast<TrapListItem*>(item);
        // Both boxes are in the row's coordinates with y pointing up, so the lower edge of the
        // description has to be at or above the upper edge of the labels. Labels a row does not
        // have are skipped.
        const float detailBottom = row->getChildByTag(TrapListItem::TAG_DETAIL)->getBoundingBox().getMinY();
        for (int tag : {TrapListItem::TAG_PRICE, TrapListItem::TAG_DURATION, TrapListItem::TAG_OWNED}) {
            if (const eng::Node* label = row->getChildByTag(tag)) {
                EXPECT_GE(detailBottom, label->getBoundingBox().getMaxY())
                    << row->getTrap()->name << " " << tag;
            }
        }
    }
}

// At the largest counts a row's labels keep to their places: the name clear of the buy button,
// the price and the count clear of each other and of the row's edge.
TEST_F(ItemScreensTest, NamesPricesAndCountsFitTheirRowsAtTheirLargestValues) {
    svd().getGirlState()->clearCount = 1;
    ItemScene* screen = openItems();
    for (eng::ui::Widget* item : screen->getListView()->getItems()) {
        auto* row = dynamic_cast<TrapListItem*>(item);
        // The stock is changed behind the row's back, so validate() is called to make the row take
        // the new count before it is measured. An item without a record keeps what it shows.
        if (app::svd::TrapRecord* record = svd().getTrapRecord(row->getTrap()->id)) record->stock = INT32_MAX;
        row->validate();
        SCOPED_TRACE(row->getTrap()->name);
        const eng::Rect name = row->getChildByTag(TrapListItem::TAG_NAME)->getBoundingBox();
        const eng::Rect owned = row->getChildByTag(TrapListItem::TAG_OWNED)->getBoundingBox();
        EXPECT_LE(owned.getMaxX(), row->getContentSize().width);
        // Special items have no buy button, so there is nothing for their names to run into.
        if (const eng::Node* buy =
                row->getChildByTag(TrapListItem::TAG_MENU)->getChildByTag(TrapListItem::TAG_BUY)) {
            EXPECT_LT(name.getMaxX(), buy->getBoundingBox().getMinX());
        }
        if (const eng::Node* price = row->getChildByTag(TrapListItem::TAG_PRICE)) {
            EXPECT_LT(price->getBoundingBox().getMaxX(), owned.getMinX());
        }
    }
}

// Scrolled rows stay inside the content area: nothing of them shows behind the bars' buttons
// or the banner.
TEST_F(ItemScreensTest, ScrolledRowsAreDrawnOnlyInTheContentArea) {
    ItemScene* screen = openItems();
    ASSERT_NE(screen, nullptr);
    // Halfway down the list there are rows beyond both the upper and the lower edge, so clipping
    // is tested on both sides.
    screen->getListView()->jumpToPercentVertical(50);
    auto& director = eng::Director::getInstance();
    const eng::Size pixels = director.getFrameSize();
    auto renderer =
        eng::Renderer::createOffscreen(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
    ASSERT_NE(renderer, nullptr);
    // The director is given a raw pointer to a renderer owned by this test. It is reset to null
    // after the one frame, before the renderer goes out of scope.
    director.setRenderer(renderer.get());
    frame();
    director.setRenderer(nullptr);
    const eng::Image image = renderer->readPixels();
    ASSERT_FALSE(image.isEmpty());

    const eng::Size visible = director.getVisibleSize();
    // Image pixels per layout unit, needed because the frame and the visible area may differ in
    // size.
    const float scale = static_cast<float>(image.getWidth()) / visible.width;
    const eng::Rect area = screen->getBoundingBox();
    // Layout y points up while image rows count down from the top, so the area's upper edge
    // becomes height minus maxY. With a height of 1000, a maxY of 900 and a scale of 2, the edge
    // is row 200 and top is 199. The extra pixel on either side allows for rounding and smoothed
    // edges.
    const int top = static_cast<int>((visible.height - area.getMaxY()) * scale) - 1;
    const int bottom = static_cast<int>((visible.height - area.getMinY()) * scale) + 1;
    // The rows are narrower than the screen: its left column is never theirs.
    const eng::Color4B empty = image.pixelAt(0, 0);
    int drawn = 0;
    for (int y = 0; y < image.getHeight(); ++y) {
        // Rows of pixels inside the content area are left out; elsewhere any pixel that differs
        // from the background counts as drawn.
        if (y >= top && y <= bottom) continue;
        for (int x = 0; x < image.getWidth(); ++x) {
            const eng::Color4B p = image.pixelAt(x, y);
            if (p.r != empty.r || p.g != empty.g || p.b != empty.b || p.a != empty.a) ++drawn;
        }
    }
    EXPECT_EQ(drawn, 0);
}

TEST_F(ItemScreensTest, SpecialItemsHaveNoBuyButton) {
    ItemScene* screen = openItems();
    for (int id : {-1, -2}) {
        TrapListItem* row = rowOf(screen, id);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->isPurchaseItem());
        EXPECT_EQ(row->getChildByTag(TrapListItem::TAG_MENU)->getChildByTag(TrapListItem::TAG_BUY), nullptr);
        EXPECT_NE(row->getChildByTag(TrapListItem::TAG_MENU)->getChildByTag(TrapListItem::TAG_USE), nullptr);
    }
    EXPECT_FALSE(rowOf(screen, 1)->isPurchaseItem());
}

// Owned counts, buttons and the set marker follow the save data on "MIREL_UPDATE_ITEM".
TEST_F(ItemScreensTest, RowsFollowTheSaveDataOnUpdate) {
    // One point short of the coffee's price of 30, so the same row can be seen to switch to
    // buyable at exactly 30.
    setPoints(29);
    ItemScene* screen = openItems();
    TrapListItem* coffee = rowOf(screen, 1);  // 30 points
    EXPECT_FALSE(coffee->isBuyEnabled());
    EXPECT_FALSE(coffee->isUseEnabled());
    EXPECT_EQ(text(coffee, TrapListItem::TAG_OWNED), "所持数/0");
    // The marker does not exist until the trap is first set. Later, when another trap is set, it
    // stays as a child and is only hidden, which is why the checks further down ask for
    // visibility.
    EXPECT_EQ(coffee->getChildByTag(TrapListItem::TAG_SET_MARKER), nullptr);

    setPoints(30);
    svd().getTrapRecord(1)->stock = 3;
    svd().m_Data.settingTrap = 1;
    eng::Director::getInstance().getEventDispatcher()->dispatchCustomEvent(mirel::event::UPDATE_ITEM);
    // No frame is run between the event and these checks, so the row has to update while the event
    // is being dispatched.
    EXPECT_TRUE(coffee->isBuyEnabled());
    EXPECT_TRUE(coffee->isUseEnabled());
    EXPECT_EQ(text(coffee, TrapListItem::TAG_OWNED), "所持数/3");
    ASSERT_NE(coffee->getChildByTag(TrapListItem::TAG_SET_MARKER), nullptr);
    EXPECT_TRUE(coffee->getChildByTag(TrapListItem::TAG_SET_MARKER)->isVisible());

    // The marker moves to the trap set last.
    svd().m_Data.settingTrap = 2;
    eng::Director::getInstance().getEventDispatcher()->dispatchCustomEvent(mirel::event::UPDATE_ITEM);
    EXPECT_FALSE(coffee->getChildByTag(TrapListItem::TAG_SET_MARKER)->isVisible());
    EXPECT_TRUE(rowOf(screen, 2)->getChildByTag(TrapListItem::TAG_SET_MARKER)->isVisible());

    // Gone screens stop listening.
    screen->dispose();
    // The stock falls to 0, but the label must keep its 3, which shows that the disposed screen no
    // longer reacts.
    svd().getTrapRecord(1)->stock = 0;
    eng::Director::getInstance().getEventDispatcher()->dispatchCustomEvent(mirel::event::UPDATE_ITEM);
    EXPECT_EQ(text(coffee, TrapListItem::TAG_OWNED), "所持数/3");
}

TEST_F(ItemScreensTest, TheRowSwitchGreysItOutWithItsButtons) {
    svd().getTrapRecord(1)->stock = 1;
    ItemScene* screen = openItems();
    TrapListItem* coffee = rowOf(screen, 1);
    // The row's switch has to reach its menu too; greying the row alone would leave the buttons
    // working.
    coffee->setEnabled(false);
    EXPECT_EQ(coffee->getColor(), eng::Color3B(126, 126, 126));
    EXPECT_FALSE(dynamic_cast<eng::Menu*>(coffee->getChildByTag(TrapListItem::TAG_MENU))->isEnabled());
    coffee->setEnabled(true);
    EXPECT_EQ(coffee->getColor(), eng::Color3B::WHITE);
    EXPECT_TRUE(dynamic_cast<eng::Menu*>(coffee->getChildByTag(TrapListItem::TAG_MENU))->isEnabled());
}

TEST_F(ItemScreensTest, TheTrapScreenOpensScrolledToTheFirstPricedRow) {
    auto* screen = dynamic_cast<ItemForTrapScene*>(openItems(SceneTag::ItemForTrap));
    ASSERT_NE(screen, nullptr);
    const auto& traps = DataManager::getInstance()->getTrapList();
    // The scroll target is the share of rows before the first trap with a price. If 2 of 20 rows
    // came first, it would be 2 × 100 / 20 = 10 percent. The search relies on the master data
    // holding at least one priced trap.
    size_t first = 0;
    while (traps[first]->price == 0) ++first;
    const float expected = static_cast<float>(first) * 100.f / static_cast<float>(traps.size());
    // Makes sure that there is a distance to scroll; with a target of 0 a screen that never moved
    // would pass.
    EXPECT_GT(expected, 0);
    EXPECT_FLOAT_EQ(screen->getInitScrollPercent(), expected);
    frames(40);  // the half-second scroll
    EXPECT_NEAR(screen->getListView()->getScrolledPercentVertical(), expected, 0.5);
}

// ---- using items ----------------------------------------------------------------------------

struct UseCase {
    const char* name;
    int id;
    int owned;
    // The trap already set, 0 for none. It matters for ordinary traps only; the hoihoi case goes
    // by its end time.
    int settingTrap;
    bool hoihoiRunning;
    const char* question;  // null: no question
    // True where the item is sent on the tap itself, without a question first.
    bool usedAtOnce;
    bool nothingOwned;
};

// The base fixture is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in Test a second time.
class ItemUseTest : public ItemScreensTest, public ::testing::WithParamInterface<UseCase> {};

TEST_P(ItemUseTest, AsksWhereNeededThenHandsTheItemOver) {
    const UseCase& c = GetParam();
    // Unlocks the rows, so that the tap is decided by stock and set items alone.
    svd().getGirlState()->clearCount = 1;
    svd().getTrapRecord(c.id)->stock = c.owned;
    svd().m_Data.settingTrap = c.settingTrap;
    const eng::TimeValue now = eng::Clock::now();
    // The hoihoi counts as running while its end time lies ahead: 60 seconds from now is running,
    // 60 seconds ago has run out.
    svd().getTrapRecord(ITEM_HOIHOI)->endTime = {static_cast<int32_t>(now.sec + (c.hoihoiRunning ? 60 : -60)),
                                                 0};
    ItemScene* screen = openItems();
    TrapListItem* row = rowOf(screen, c.id);
    ASSERT_NE(row, nullptr);
    int used = 0;
    const DTrap* payload = nullptr;
    // A listener of its own rather than countEvent, because the test also needs the payload.
    eng::Director::getInstance().getEventDispatcher()->addCustomEventListener(
        mirel::event::ITEM_USE, [&](eng::EventCustom* event) {
            ++used;
            payload = static_cast<const DTrap*>(event->getUserData());
        });

    row->onTapUse(nullptr);
    // Where a question is asked, nothing may have been sent yet; the item goes out only after the
    // positive answer below.
    EXPECT_EQ(used, c.usedAtOnce ? 1 : 0);
    const auto alerts = javaCalls("showAlert");
    if (c.question) {
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0], std::string("showAlert(\"\", \"") + c.question + "\", \"はい\", \"いいえ\")");
        Alert::nativeOnClickAlertPositive();
        EXPECT_EQ(used, 1);
    } else {
        EXPECT_TRUE(alerts.empty());
    }
    if (used) {
        // The event carries the row's own trap object, so the pointers must match.
        EXPECT_EQ(payload, row->getTrap());
    }
    EXPECT_EQ(messageBoxes(), c.nothingOwned ? std::vector<std::string>{"ひとつも持っていません"}
                                             : std::vector<std::string>{});
}

// Having none comes first: "HoihoiNoneOwned" asks nothing although one is running. "HoihoiRunOut"
// has trap 5 set and still asks nothing, since a set trap does not stand in the way of a hoihoi.
// The powder asks whenever one is owned, and its question includes the stock, here 4.
INSTANTIATE_TEST_SUITE_P(
    Items, ItemUseTest,
    ::testing::Values(
        UseCase{"TrapNoneOwned", 1, 0, 0, false, nullptr, false, true},
        UseCase{"TrapNothingSet", 1, 2, 0, false, nullptr, true, false},
        UseCase{"TrapOverASetOne", 1, 2, 5, false,
                "すでに設置している\nアイテムがありますが\nよろしいですか？", false, false},
        UseCase{"HoihoiStillRunning", -2, 1, 0, true,
                "すでに設置している\nアイテムがありますが\nよろしいですか？", false, false},
        UseCase{"HoihoiRunOut", -2, 1, 5, false, nullptr, true, false},
        UseCase{"HoihoiNoneOwned", -2, 0, 0, true, nullptr, false, true},
        UseCase{
            "PowderAlwaysAsks", -1, 4, 0, false,
            "ゾンビパウダーを使用しますか？\n\nホーム画面のおじさんを\n一気にゾンビ化します\n持ってる数/4",
            false, false},
        UseCase{"PowderNoneOwned", -1, 0, 0, false, nullptr, false, true}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(ItemScreensTest, AnsweringNoUsesNothing) {
    svd().getTrapRecord(ITEM_POWDER)->stock = 1;
    ItemScene* screen = openItems();
    // Returned as a pointer, so the count can be read after the answer has been given.
    int* used = countEvent(mirel::event::ITEM_USE);
    rowOf(screen, -1)->onTapUse(nullptr);
    Alert::nativeOnClickAlertNegative();
    EXPECT_EQ(*used, 0);
}

// The row's own button, tapped on screen, reaches the use path and the screen's hook.
TEST_F(ItemScreensTest, TheUseButtonOnScreenSendsTheItem) {
    svd().getTrapRecord(ITEM_HOIHOI)->stock = 1;
    ItemScene* screen = openItems();
    int* used = countEvent(mirel::event::ITEM_USE);
    frame();
    TrapListItem* hoihoi = rowOf(screen, -2);
    // Nothing is running, so the hoihoi is sent without a question and one tap is enough.
    tapItem(hoihoi->getChildByTag(TrapListItem::TAG_MENU)->getChildByTag(TrapListItem::TAG_USE));
    EXPECT_EQ(*used, 1);
}

// ---- buying ---------------------------------------------------------------------------------

TEST_F(ItemScreensTest, TheBuyButtonOpensTheTrapWindow) {
    setPoints(500);
    ItemScene* screen = openItems();
    frame();
    TrapListItem* coffee = rowOf(screen, 1);
    tapItem(coffee->getChildByTag(TrapListItem::TAG_MENU)->getChildByTag(TrapListItem::TAG_BUY));
    ASSERT_TRUE(TrapDetail::isRunningInstance());
    TrapDetail* window = TrapDetail::getInstance();
    // The window has to take over the trap of the tapped row and start with a quantity of 1.
    EXPECT_EQ(window->getTrapId(), 1);
    EXPECT_EQ(text(window, TrapDetail::TAG_NAME), "缶コーヒー");
    EXPECT_EQ(text(window, TrapDetail::TAG_PRICE), "30pt");
    EXPECT_EQ(text(window, TrapDetail::TAG_OWNED), "所持数/0");
    EXPECT_EQ(text(window, TrapDetail::TAG_DURATION), "持続時間：10分");
    EXPECT_EQ(text(window, TrapDetail::TAG_QUANTITY), "1 個");
}

// The window's price, count and quantity stay inside it, and the quantity between its arrows,
// with the purse and the stock at their ceiling.
TEST_F(ItemScreensTest, TheTrapWindowsNumbersFitAtTheirLargestValues) {
    // Points and stock are both set to 2147483647, which gives the widest count label and a purse
    // that does not hold the quantity back.
    setPoints(INT32_MAX);
    svd().getTrapRecord(19)->stock = INT32_MAX;
    svd().getGirlState()->clearCount = 1;
    openItems();
    frame();
    TrapDetail::show(19);  // the dearest, with the longest name
    frames(30);
    ASSERT_TRUE(TrapDetail::isRunningInstance());
    TrapDetail* window = TrapDetail::getInstance();
    // The quantity starts at 1, so the last of these taps comes when the ceiling is already
    // reached and must change nothing.
    for (int i = 0; i < TrapDetail::MAX_QUANTITY; ++i) tapItem(detailButton(TrapDetail::TAG_INCREMENT));
    EXPECT_EQ(text(window, TrapDetail::TAG_QUANTITY), std::to_string(TrapDetail::MAX_QUANTITY) + " 個");
    const eng::Rect frame = window->getChildByTag(TrapDetail::TAG_WINDOW)->getBoundingBox();
    const eng::Rect picture = window->getChildByTag(TrapDetail::TAG_FRAME)->getBoundingBox();
    for (int tag : {TrapDetail::TAG_PRICE, TrapDetail::TAG_OWNED, TrapDetail::TAG_QUANTITY}) {
        SCOPED_TRACE(text(window, tag));
        const eng::Rect label = window->getChildByTag(tag)->getBoundingBox();
        // The labels sit between the picture's right edge and the window's right edge.
        EXPECT_GT(label.getMinX(), picture.getMaxX());
        EXPECT_LT(label.getMaxX(), frame.getMaxX());
    }
    const eng::Rect quantity = window->getChildByTag(TrapDetail::TAG_QUANTITY)->getBoundingBox();
    EXPECT_GT(quantity.getMinX(), detailButton(TrapDetail::TAG_DECREMENT)->getBoundingBox().getMaxX());
    EXPECT_LT(quantity.getMaxX(), detailButton(TrapDetail::TAG_INCREMENT)->getBoundingBox().getMinX());
}

struct PickerCase {
    int32_t points;
    int trapId;
    int taps;  // + taps (negative: − taps)
    int quantity;
    // Whether the OK, plus and minus buttons are expected to be enabled after the taps.
    bool ok, up, down;
};

class QuantityPickerTest : public ItemScreensTest, public ::testing::WithParamInterface<PickerCase> {};

TEST_P(QuantityPickerTest, StaysWithinWhatThePointsPay) {
    const PickerCase& c = GetParam();
    setPoints(c.points);
    TrapDetail::show(c.trapId);
    TrapDetail* window = TrapDetail::getInstance();
    // The handlers are called directly, so they run even when their button is disabled; the limits
    // must hold in the handlers as well as in the buttons.
    for (int i = 0; i < std::abs(c.taps); ++i) {
        if (c.taps > 0) {
            window->onTapIncrement(nullptr);
        } else {
            window->onTapDecrement(nullptr);
        }
    }
    EXPECT_EQ(window->getQuantity(), c.quantity);
    EXPECT_EQ(text(window, TrapDetail::TAG_QUANTITY), std::to_string(c.quantity) + " 個");
    EXPECT_EQ(detailButton(TrapDetail::TAG_OK)->isEnabled(), c.ok);
    EXPECT_EQ(detailButton(TrapDetail::TAG_INCREMENT)->isEnabled(), c.up);
    EXPECT_EQ(detailButton(TrapDetail::TAG_DECREMENT)->isEnabled(), c.down);
}

// With no points the quantity is 0 and the three buttons are off. 500 points pay for two of trap
// 4, so five taps up still end at 2 with plus disabled. Three taps down stop at 1 with minus
// disabled, and 200 taps end at the cap of 99.
INSTANTIATE_TEST_SUITE_P(Purse, QuantityPickerTest,
                         ::testing::Values(PickerCase{0, 4, 0, 0, false, false, false},
                                           PickerCase{250, 3, 0, 1, true, false, false},
                                           PickerCase{500, 4, 1, 2, true, false, true},
                                           PickerCase{500, 4, 5, 2, true, false, true},
                                           PickerCase{500, 4, -3, 1, true, true, false},
                                           PickerCase{2147483647, 1, 200, 99, true, false, true}),
                         [](const auto& tc) {
                             // A minus sign is not allowed in a test name, so negative taps are
                             // written as "Minus" and their absolute value.
                             return std::to_string(tc.param.points) + "points_trap" +
                                    std::to_string(tc.param.trapId) + "_taps" +
                                    (tc.param.taps < 0 ? "Minus" : "") +
                                    std::to_string(std::abs(tc.param.taps));
                         });

TEST_F(ItemScreensTest, OKBuysTheChosenQuantityThenTellsAndCloses) {
    setPoints(500);
    TrapDetail::show(4);
    TrapDetail* window = TrapDetail::getInstance();
    window->onTapIncrement(nullptr);
    mirel::event::ItemBuyPayload bought{};
    eng::Director::getInstance().getEventDispatcher()->addCustomEventListener(
        mirel::event::ITEM_BUY, [&](eng::EventCustom* event) {
            // The payload is copied inside the listener, so the checks below do not depend on the
            // sender's object lasting beyond the dispatch.
            bought = *static_cast<mirel::event::ItemBuyPayload*>(event->getUserData());
        });
    frames(30);  // opened
    tapItem(detailButton(TrapDetail::TAG_OK));
    EXPECT_EQ(bought.trapId, 4);
    EXPECT_EQ(bought.count, 2);
    // Exactly one message is expected, and the null in place of a second button means that it can
    // only be confirmed.
    EXPECT_THAT(javaCalls("showAlert"),
                ::testing::ElementsAre("showAlert(\"\", \"釣りざおを\n購入しました\", \"OK\", null)"));
    EXPECT_EQ(effectsPlayed("sound/clearing.mp3"), 1);
    // The window closes on this confirmation, not on the purchase itself, and needs the frames to
    // finish.
    Alert::nativeOnClickAlertPositive();
    frames(30);
    EXPECT_FALSE(TrapDetail::isRunningInstance());
    // The closed window was emptied; the next one is whole again.
    TrapDetail::show(1);
    ASSERT_TRUE(TrapDetail::isRunningInstance());
    EXPECT_EQ(text(TrapDetail::getInstance(), TrapDetail::TAG_NAME), "缶コーヒー");
}

TEST_F(ItemScreensTest, AnUnavoidableWindowCannotBeCancelled) {
    setPoints(500);
    TrapDetail::show(1);
    // An unavoidable window blocks its cancel button; clearing the flag must give the button back.
    TrapDetail::getInstance()->setUnavoidable(true);
    EXPECT_FALSE(detailButton(TrapDetail::TAG_CANCEL)->isEnabled());
    TrapDetail::getInstance()->setUnavoidable(false);
    EXPECT_TRUE(detailButton(TrapDetail::TAG_CANCEL)->isEnabled());
}

}  // namespace
