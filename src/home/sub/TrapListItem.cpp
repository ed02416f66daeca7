/*
 * Builds one row of the item list from a master record and keeps it in step with the save data.
 * createWithTrap runs initWithTrap, which stops at a silhouette for a locked item and otherwise
 * adds labels and a menu; both paths end in validate. Child nodes are found again by tag, and
 * validate has to run again whenever the save data changes. Buying goes on in the TrapDetail
 * window, while using an item ends in an ITEM_USE event, sometimes after a question. The row never
 * changes the stock itself.
 */
#include "home/sub/TrapListItem.h"

#include "app/App.h"
#include "app/svd/SvdTime.h"
#include "common/NodeHelpers.h"
#include "common/TimeText.h"
#include "data/DTrap.h"
#include "home/HomeEvents.h"
#include "home/sub/TrapDetail.h"
#include "platform/Alert.h"
#include "street/ZTrap.h"

#include "engine/event/EventDispatcher.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/Dialogs.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

#include <string>

namespace {

constexpr int kFirstTrap = 1;
// Only onTapUse checks this upper end; the buy button and onTapBuy look at the lower one alone.
constexpr int kLastTrap = 19;

const eng::Color4B kRed(255, 0, 0, 255);
const eng::Color3B kGrey(126, 126, 126);
constexpr float kDetailWidth = 464;
// What the labels may fill: the name up to the buy button, the price and the count side by side
// on the bottom line.
constexpr float kNameRoom = 456;
constexpr float kPriceRoom = 200;
// The price starts at x 440 and may reach 640; the count ends at 896 and may start at 660, which
// leaves 20 between them.
constexpr float kOwnedRoom = 236;

const eng::Vec2 kPicturePosition(256, 232);
const eng::Vec2 kOpenPosition(72, 172);

// Null until the App instance exists, so each caller has to cope without save data.
app::svd::AppSvd* saveData() {
    return app::App::m_Instance ? &app::App::m_Instance->m_Svd : nullptr;
}

}  // namespace

TrapListItem* TrapListItem::createWithTrap(const DTrap* trap, Callback buyCallback, Callback useCallback) {
    return eng::createWith<TrapListItem>([&](TrapListItem& row) {
        return row.initWithTrap(trap, std::move(buyCallback), std::move(useCallback));
    });
}

// One clear opens everything whatever the level. Before that, an item with open 8 stays locked at
// level 7 and is offered at level 8.
bool TrapListItem::isUnlocked(const DTrap& trap, const MirelState& girl) {
    return girl.clearCount > 0 || girl.level >= trap.open;
}

bool TrapListItem::initWithTrap(const DTrap* record, Callback buy, Callback use) {
    if (!record) return false;
    trap = record;
    buyCallback = std::move(buy);
    useCallback = std::move(use);

    app::svd::AppSvd* svd = saveData();
    const MirelState* girl = svd ? svd->getGirlState() : nullptr;
    // Without save data or a girl state the item counts as locked.
    const bool unlocked = girl && isUnlocked(*trap, *girl);

    if (!ImageView::init("item_wind.png", TextureResType::PLIST)) return false;

    // Only the printed level is raised to 1; isUnlocked compares with the raw value.
    const int open = trap->open <= 0 ? 1 : trap->open;
    CreateLabelWithBMFont(this, TAG_OPEN, "fonts/cmn_num2.fnt", kOpenPosition,
                          eng::Vec2::ANCHOR_MIDDLE_BOTTOM, eng::TextHAlignment::CENTER, eng::Color3B::BLACK,
                          std::to_string(open));
    CreateSpriteFrame(this, TAG_FRAME, "cmn_item_wind01.png", kPicturePosition, eng::Vec2::ANCHOR_MIDDLE);
    eng::Sprite* picture = CreateSpriteFrame(this, TAG_PICTURE, ZTrap::getTrapPath(trap->id),
                                             kPicturePosition, eng::Vec2::ANCHOR_MIDDLE);

    // A locked row gets no menu, so button() answers null for it and validate's enabling calls do
    // nothing.
    if (!unlocked) {
        if (picture) picture->setColor(eng::Color3B::BLACK);
        CreateLabelWithDefaultTTF(this, TAG_NAME, {448, 352}, eng::Vec2::ANCHOR_TOP_LEFT, 56,
                                  eng::Color4B::BLACK, "???");
        CreateLabelWithDefaultTTF(this, TAG_DETAIL, {448, 256}, eng::Vec2::ANCHOR_TOP_LEFT, 56,
                                  eng::Color4B::BLACK, "まだ解放されていません");
        validate();
        return true;
    }

    FitLabelWidth(CreateLabelWithDefaultTTF(this, TAG_NAME, {440, 352}, eng::Vec2::ANCHOR_TOP_LEFT, 56,
                                            eng::Color4B::BLACK, trap->name),
                  kNameRoom);
    CreateLabelWithDefaultTTF(this, TAG_DETAIL, {440, 256}, eng::Vec2::ANCHOR_TOP_LEFT, 32,
                              eng::Color4B::BLACK, trap->detail, kDetailWidth);
    // Created empty because validate writes the count, here and on later refreshes.
    if (eng::Label* owned = CreateLabelWithDefaultTTF(
            this, TAG_OWNED, {896, 48}, eng::Vec2::ANCHOR_BOTTOM_RIGHT, 40, eng::Color4B::BLACK, "")) {
        owned->setAlignment(eng::TextHAlignment::LEFT, eng::TextVAlignment::BOTTOM);
    }
    if (trap->price > 0) {
        FitLabelWidth(CreateLabelWithDefaultTTF(this, TAG_PRICE, {440, 48}, eng::Vec2::ANCHOR_BOTTOM_LEFT, 40,
                                                kRed, std::to_string(trap->price) + "pt"),
                      kPriceRoom);
    }
    if (trap->duration > 0) {
        CreateLabelWithDefaultTTF(this, TAG_DURATION, {256, 48}, eng::Vec2::ANCHOR_MIDDLE_BOTTOM, 40,
                                  eng::Color4B::BLACK, sec2string(trap->duration, true));
    }

    eng::Menu* menu = CreateMenu(this, TAG_MENU, {0, 0});
    if (menu) {
        // An id below 1 gets no buy button, matching the test in onTapBuy. A price of 0 only
        // changes the button's picture.
        if (trap->id >= kFirstTrap) {
            CreateMenuItemLabelWithSpriteFrame(
                menu, TAG_BUY, trap->price != 0 ? "cmn_btn_buy.png" : "cmn_btn_buy3.png",
                [this](eng::Ref* sender) { onTapBuy(sender); }, {1024, 276}, eng::Vec2::ANCHOR_MIDDLE,
                nullptr, "btnBuy");
        }
        CreateMenuItemLabelWithSpriteFrame(
            menu, TAG_USE, "item_btn_inst.png", [this](eng::Ref* sender) { onTapUse(sender); }, {1024, 138},
            eng::Vec2::ANCHOR_MIDDLE, nullptr, "btnUse");
    }
    // Has to come after the menu is built, or the first enabled states would find no buttons to
    // act on.
    validate();
    return true;
}

void TrapListItem::validate() {
    app::svd::AppSvd* svd = saveData();
    if (!trap || !svd) return;
    // An item without a record counts as none owned.
    const app::svd::TrapRecord* record = svd->getTrapRecord(trap->id);
    const int owned = record ? record->stock : 0;
    SetFittedText(getChildByTag(TAG_OWNED), "所持数/" + std::to_string(owned), kOwnedRoom);

    eng::Node* marker = getChildByTag(TAG_SET_MARKER);
    // The marker is created the first time it is needed and afterwards only shown or hidden, so
    // repeated calls don't stack sprites.
    if (svd->getSettingTrap() == trap->id) {
        if (!marker)
            marker = CreateSpriteFrame(this, TAG_SET_MARKER, "item_setup.png", {128, 320},
                                       eng::Vec2::ANCHOR_MIDDLE);
        if (marker) marker->setVisible(true);
    } else if (marker) {
        marker->setVisible(false);
    }

    bool canBuy = true;
    // Points are the stock of the ITEM_POINTS record. A balance of 250 at price 100 gives 2 and
    // enables buying, 80 gives 0 and disables it. The test on the price also keeps the division
    // away from zero; such items stay buyable.
    if (trap->price >= 1) {
        const app::svd::TrapRecord* purse = svd->getTrapRecord(ITEM_POINTS);
        const auto balance = static_cast<uint32_t>(purse ? purse->stock : 0);
        canBuy = balance / static_cast<uint32_t>(trap->price) >= 1;
    }
    setBuyEnabled(canBuy);
    setUseEnabled(owned != 0);
}

bool TrapListItem::isPurchaseItem() const {
    return trap && trap->price == 0;
}

eng::Menu* TrapListItem::buttons() const {
    return dynamic_cast<eng::Menu*>(getChildByTag(TAG_MENU));
}

// Null when the row has no menu or the menu lacks that button; the setters then do nothing and the
// getters answer false.
eng::MenuItem* TrapListItem::button(int tag) const {
    eng::Menu* menu = buttons();
    return menu ? dynamic_cast<eng::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
}

void TrapListItem::setBuyEnabled(bool enabled) {
    if (eng::MenuItem* item = button(TAG_BUY)) item->setEnabled(enabled);
}

void TrapListItem::setUseEnabled(bool enabled) {
    if (eng::MenuItem* item = button(TAG_USE)) item->setEnabled(enabled);
}

bool TrapListItem::isBuyEnabled() const {
    const eng::MenuItem* item = button(TAG_BUY);
    return item && item->isEnabled();
}

bool TrapListItem::isUseEnabled() const {
    const eng::MenuItem* item = button(TAG_USE);
    return item && item->isEnabled();
}

void TrapListItem::setUnavoidable(bool value) {
    unavoidable = value;
}

void TrapListItem::setEnabled(bool enabled) {
    ImageView::setEnabled(enabled);
    // Cascading must be on for the tint to reach the labels and sprites below the row. White takes
    // the grey off again.
    setCascadeColorEnabled(true);
    setColor(enabled ? eng::Color3B::WHITE : kGrey);
    if (eng::Menu* menu = buttons()) menu->setEnabled(enabled);
}

void TrapListItem::openNothingDialog() {
    eng::Dialogs::getInstance().messageBox("ひとつも持っていません", "");
}

void TrapListItem::dispatchItemUse() {
    // The home scene reads the record during the dispatch only; the master data keeps it.
    eng::Director::getInstance().getEventDispatcher()->dispatchCustomEvent(mirel::event::ITEM_USE,
                                                                           const_cast<DTrap*>(trap));
}

// Opens the buying window first and calls buyCallback afterwards, the opposite order to onTapUse.
void TrapListItem::onTapBuy(eng::Ref* sender) {
    if (trap && trap->id >= kFirstTrap) TrapDetail::show(trap->id);
    if (buyCallback) buyCallback(sender);
}

void TrapListItem::askThenUse(const char* question) {
    // The answer comes after this function has returned, when the row may be gone. The watch is
    // therefore tested before dispatchItemUse touches the row.
    Alert::show(question, "", "はい", "いいえ", [this, watch = lifetime.watch()](int answer) {
        if (answer == 1 && mirel::scene::SceneLifetime::alive(watch)) dispatchItemUse();
    });
}

void TrapListItem::onTapUse(eng::Ref* sender) {
    // Runs before every check, so the callback is called even when nothing is owned, and the stock
    // read below already includes what it changed.
    if (useCallback) useCallback(sender);
    app::svd::AppSvd* svd = saveData();
    if (!trap || !svd) return;
    const app::svd::TrapRecord* record = svd->getTrapRecord(trap->id);
    const int owned = record ? record->stock : 0;
    const int id = trap->id;
    // Ids 1 to 19 and the two special items can be used; for others the tap ends after the
    // callback.
    const bool known = (id >= kFirstTrap && id <= kLastTrap) || id == ITEM_HOIHOI || id == ITEM_POWDER;
    if (!known) return;
    // Past this point a record exists, since a missing one counts as 0 owned. The endTime test
    // below relies on that.
    if (owned == 0) {
        openNothingDialog();
        return;
    }
    static constexpr const char* kAlreadySet = "すでに設置している\nアイテムがありますが\nよろしいですか？";
    // The powder asks every time and names the stock left, whatever trap is set.
    if (id == ITEM_POWDER) {
        const std::string question =
            "ゾンビパウダーを使用しますか？\n\nホーム画面のおじさんを\n一気にゾンビ化します\n持ってる数/" +
            std::to_string(owned);
        // The pointer is valid only as long as the local string, which is enough because
        // Alert::show copies the text before it returns.
        askThenUse(question.c_str());
    } else if (id == ITEM_HOIHOI) {
        // Only while the last one still works.
        if (!(record->endTime < app::svd::now())) {
            // An end time equal to now still counts as working: with endTime 100 the question
            // comes at 100, and at 101 the item is used at once.
            askThenUse(kAlreadySet);
        } else {
            dispatchItemUse();
        }
    } else if (svd->getSettingTrap() > 0) {
        // The street clears the record once the effect is over, so the row need not look at the time.
        askThenUse(kAlreadySet);
    } else {
        // No trap is set, so there is nothing to warn about.
        dispatchItemUse();
    }
}
