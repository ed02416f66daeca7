/*
 * Fills a list with one row per trap in the master data and refreshes those rows whenever
 * UPDATE_ITEM is dispatched. The base class calls init, then addEvents, and later removeEvents
 * when the screen is disposed of.
 */
#include "home/sub/ItemScene.h"

#include "data/DataManager.h"
#include "home/HomeEvents.h"
#include "home/sub/RowList.h"
#include "home/sub/TrapListItem.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/scene/Director.h"
#include "engine/ui/ListView.h"

namespace mirel::scene::home::sub {

bool ItemScene::init() {
    listView = createRowList(this, TAG_LIST, getContentSize());
    if (!listView) return true;  // an empty screen, still listening for updates

    for (const auto& trap : DataManager::getInstance()->getTrapList()) {
        TrapListItem* row = TrapListItem::createWithTrap(
            trap.get(), [this](eng::Ref* sender) { onTapBuy(sender); },
            [this](eng::Ref* sender) { onTapUse(sender); });
        if (row) listView->pushBackCustomItem(row);
    }
    // The rows are laid out now, so that the scroll below works with their final positions.
    listView->doLayout();

    // Overrides may inspect listView, so this comes after the rows are added.
    const float percent = getInitScrollPercent();
    if (percent > 0) listView->scrollToPercentVertical(percent, SCROLL_SECONDS, true);
    return true;
}

void ItemScene::addEvents() {
    // The callback captures this screen, so the listener must be removed before the screen is
    // freed.
    updateListener = eng::Director::getInstance().getEventDispatcher()->addCustomEventListener(
        mirel::event::UPDATE_ITEM, [this](eng::EventCustom* event) { onUpdateItem(event); });
}

void ItemScene::removeEvents() {
    if (updateListener)
        eng::Director::getInstance().getEventDispatcher()->removeEventListener(updateListener.get());
    // Clearing the pointer makes a second call harmless.
    updateListener = nullptr;
}

void ItemScene::onUpdateItem(eng::EventCustom*) {
    if (!listView) return;
    for (eng::ui::Widget* item : listView->getItems()) {
        // Rows are refreshed in place, which keeps the scroll position.
        if (auto* row = dynamic_cast<TrapListItem*>(item)) row->validate();
    }
}

void ItemScene::registerTag() {
    registerScreen<ItemScene>(SceneTag::Item);
}

}  // namespace mirel::scene::home::sub
