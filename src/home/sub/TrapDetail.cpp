/*
 * Shows one item in a purchase popup, lets the player pick a quantity the saved points can pay
 * for, and announces the purchase as an event. setId fills the nodes made by initLayout and starts
 * the quantity at 1; the arrows go through setQuantity too, which clamps the value and switches
 * the buttons to match. onTapOK sends the id and quantity to the listener that does the paying,
 * then shows an alert whose answer closes the window.
 */
#include "home/sub/TrapDetail.h"

#include "app/App.h"
#include "common/NodeHelpers.h"
#include "common/ScreenMeasures.h"
#include "common/TapSound.h"
#include "common/TimeText.h"
#include "data/DataManager.h"
#include "framework/snd/SoundMgr.h"
#include "home/HomeEvents.h"
#include "platform/Alert.h"
#include "street/ZTrap.h"

#include "engine/base/RefPtr.h"
#include "engine/event/EventDispatcher.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemLabel.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <string>

namespace {

const eng::Color4B kRed(255, 0, 0, 255);

// Null without an App instance; the callers then treat the stock and the points as 0.
app::svd::AppSvd* saveData() {
    return app::App::m_Instance ? &app::App::m_Instance->m_Svd : nullptr;
}

void setText(eng::Node* window, int tag, const std::string& text) {
    if (auto* label = dynamic_cast<eng::Label*>(window->getChildByTag(tag))) label->setString(text);
}

// Between the picture's frame and the window's edge; the quantity between its two arrows.
constexpr float kValueRoom = 560;
constexpr float kQuantityRoom = 224;

}  // namespace

// With 1000 points and a price of 300 the division gives 3, the remaining 100 being too little for
// a fourth; with 200 points it gives 0. A larger result is cut to MAX_QUANTITY. A price of 0 or
// less returns that limit at once, which also keeps the division from dividing by zero.
int TrapDetail::maxQuantity(int32_t balance, int32_t price) {
    if (price <= 0) return MAX_QUANTITY;
    const uint32_t affordable = static_cast<uint32_t>(balance) / static_cast<uint32_t>(price);
    return static_cast<int>(std::min<uint32_t>(affordable, MAX_QUANTITY));
}

bool TrapDetail::initLayout(eng::Menu* menu) {
    const eng::Vec2 c = getScreenCenter();
    const eng::Vec2& middle = eng::Vec2::ANCHOR_MIDDLE;
    CreateSpriteFrame(this, TAG_WINDOW, "cmn_wind_003.png", c, middle);
    CreateSpriteFrame(this, TAG_FRAME, "cmn_item_wind02.png", c + eng::Vec2(-256, 128), middle);
    CreateSprite(this, TAG_PICTURE, c + eng::Vec2(-256, 128), middle, 1.4f);
    CreateLabelWithDefaultTTF(this, TAG_NAME, c + eng::Vec2(0, 384), middle, 78, eng::Color4B::BLACK, "");
    CreateLabelWithDefaultTTF(this, TAG_DETAIL, c + eng::Vec2(0, -256), middle, 44, eng::Color4B::BLACK, "",
                              896);
    CreateLabelWithDefaultTTF(this, TAG_PRICE, c + eng::Vec2(224, 240), middle, 56, kRed, "");
    CreateLabelWithDefaultTTF(this, TAG_OWNED, c + eng::Vec2(224, 112), middle, 56, eng::Color4B::BLACK, "");
    CreateLabelWithDefaultTTF(this, TAG_QUANTITY, c + eng::Vec2(224, -32), middle, 56, eng::Color4B::BLACK,
                              "");
    CreateLabelWithDefaultTTF(this, TAG_DURATION, c + eng::Vec2(-256, -128), middle, 40, eng::Color4B::BLACK,
                              "");

    // Both arrows use one picture, turned a quarter in opposite directions.
    if (eng::MenuItem* up = CreateMenuItemLabelWithSpriteFrame(
            menu, TAG_INCREMENT, "item_triangle.png", [this](eng::Ref* sender) { onTapIncrement(sender); },
            c + eng::Vec2(384, -16), middle)) {
        up->setRotation(-90);
    }
    if (eng::MenuItem* down = CreateMenuItemLabelWithSpriteFrame(
            menu, TAG_DECREMENT, "item_triangle.png", [this](eng::Ref* sender) { onTapDecrement(sender); },
            c + eng::Vec2(64, -16), middle)) {
        down->setRotation(90);
    }
    CreateMenuItemLabelWithSpriteFrame(
        menu, TAG_CANCEL, "cmn_btn_sell.png", [this](eng::Ref* sender) { onTapClose(sender); },
        c + eng::Vec2(-224, -384), middle, nullptr, "btnCancel");
    CreateMenuItemLabelWithSpriteFrame(
        menu, TAG_OK, "cmn_btn_buy2.png", [this](eng::Ref* sender) { onTapOK(sender); },
        c + eng::Vec2(224, -384), middle, nullptr, "btnOK");
    return true;
}

void TrapDetail::setId(int id) {
    const DTrap* trap = DataManager::getInstance()->fetchTrap(id);
    // Returns before trapId changes, so after an unknown id the window still shows and sells the
    // previous item.
    if (!trap) return;
    trapId = id;
    if (auto* picture = dynamic_cast<eng::Sprite*>(getChildByTag(TAG_PICTURE))) {
        const std::string frame = ZTrap::getTrapPath(id);
        if (!frame.empty()) picture->setSpriteFrame(frame);
    }
    setText(this, TAG_NAME, trap->name);
    setText(this, TAG_DETAIL, trap->detail);
    SetFittedText(getChildByTag(TAG_PRICE), std::to_string(trap->price) + "pt", kValueRoom);
    app::svd::AppSvd* svd = saveData();
    const app::svd::TrapRecord* record = svd ? svd->getTrapRecord(id) : nullptr;
    SetFittedText(getChildByTag(TAG_OWNED), "所持数/" + std::to_string(record ? record->stock : 0),
                  kValueRoom);
    if (eng::Node* duration = getChildByTag(TAG_DURATION)) {
        setText(this, TAG_DURATION, "持続時間：" + sec2string(trap->duration, true));
        // Set either way, so that filling the window with another item brings back a label hidden
        // for the one before.
        duration->setVisible(trap->duration >= 1);
    }
    // This comes after trapId is stored, because setQuantity looks up the price through it.
    setQuantity(1);
}

// The lower bound is applied first and the upper one last, so the upper one wins. If 3 are
// affordable, 4 becomes 3 and 0 becomes 1; if none is, the quantity is 0 and OK and both arrows
// are off. An unknown item also counts as 0 affordable.
void TrapDetail::setQuantity(int value) {
    const DTrap* trap = DataManager::getInstance()->fetchTrap(trapId);
    app::svd::AppSvd* svd = saveData();
    // The points are kept as the stock of the record ITEM_POINTS, so the balance is read like any
    // item's stock.
    const app::svd::TrapRecord* purse = svd ? svd->getTrapRecord(ITEM_POINTS) : nullptr;
    const int most = trap ? maxQuantity(purse ? purse->stock : 0, trap->price) : 0;
    quantity = std::min(std::max(value, 1), most);
    SetFittedText(getChildByTag(TAG_QUANTITY), std::to_string(quantity) + " 個", kQuantityRoom);
    setButtonEnabled(TAG_OK, most > 0);
    setButtonEnabled(TAG_INCREMENT, quantity < most);
    setButtonEnabled(TAG_DECREMENT, quantity > 1);
}

// setId and setQuantity do not touch the cancel button, so this state outlasts a change of item or
// quantity and must be reset by another call.
void TrapDetail::setUnavoidable(bool unavoidable) {
    setButtonEnabled(TAG_CANCEL, !unavoidable);
}

// The buttons were created in the menu, so they are looked up there and not among the window's own
// children as the labels are. The result is null without a menu or a matching item, and
// setButtonEnabled then does nothing.
eng::MenuItem* TrapDetail::button(int tag) const {
    eng::Menu* menu = getMenu();
    return menu ? dynamic_cast<eng::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
}

void TrapDetail::setButtonEnabled(int tag, bool enabled) {
    if (eng::MenuItem* item = button(tag)) item->setEnabled(enabled);
}

void TrapDetail::onTapIncrement(eng::Ref*) {
    playTapSound();
    // No range check is needed here or in onTapDecrement, since setQuantity clamps what it gets.
    setQuantity(quantity + 1);
}

void TrapDetail::onTapDecrement(eng::Ref*) {
    playTapSound();
    setQuantity(quantity - 1);
}

void TrapDetail::onTapOK(eng::Ref*) {
    // The payload lives on the stack and is passed by address, so a listener must copy what it
    // wants to keep beyond the dispatch.
    mirel::event::ItemBuyPayload payload{trapId, quantity};
    // The home scene pays and stocks up before the dispatch returns.
    eng::Director::getInstance().getEventDispatcher()->dispatchCustomEvent(mirel::event::ITEM_BUY, &payload);
    const DTrap* trap = DataManager::getInstance()->fetchTrap(trapId);
    if (!trap) return;
    ruk::snd::SoundMgr::PlaySE(app::gmd::SE_CLEARING);
    const std::string message = trap->name + "を\n購入しました";
    // The callback holds a counted reference, so the popup still exists when the alert is
    // answered, even if other owners have dropped it by then.
    Alert::show(message.c_str(), "", "OK", nullptr,
                [keep = eng::RefPtr<TrapDetail>(this)](int button) { keep->dialogCallback(button); });
}

// The alert has just an OK button, so the index is ignored and the answer closes the window.
void TrapDetail::dialogCallback(int) {
    close();
}

// The base finishes closing before letGo is called; unlike OldboyDetail, this window sends no
// close event.
void TrapDetail::closeComplete() {
    PopupBase::closeComplete();
    letGo(this);
}
