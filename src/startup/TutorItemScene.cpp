/*
 * Turns the trap shop into a guided lesson around one row. init() derives the offered item from
 * the stored tutorial step, disables the other trap rows and opens a dispatcher that belongs to
 * this screen alone. A purchase event on that dispatcher switches the row from buying to using,
 * and a use event hides the arrow. The row found in init() is the state shared by these steps, and
 * dispose() must take the listeners out again because they hold this object's pointer.
 */
#include "startup/TutorItemScene.h"

#include "app/App.h"
#include "data/DataManager.h"
#include "home/HomeEvents.h"
#include "home/sub/TrapDetail.h"
#include "home/sub/TrapListItem.h"
#include "startup/Arrow.h"

#include "engine/ui/ListView.h"

namespace mirel::scene::home::sub {

namespace {

// Before this stored step the screen opens as the trap screen does.
constexpr int kLastScrolledStep = 3;

int storedStep() {
    return app::App::m_Instance->m_Svd.m_Data.tutorial;
}

void pointAt(eng::Node* root, const char* name) {
    if (Arrow* arrow = Arrow::getInstance()) arrow->showByFindName(root, name, {0.f, 0.f}, 0.f);
}

}  // namespace

// Steps 4 and 5 name their item directly. Otherwise the loop runs to its end without a break, so
// the last match wins: with traps 1 (free), 2 and 3 (priced, open 1) and 4 (open 2), the result is
// 3. With no match it is 0.
int TutorItemScene::targetItemId() {
    const int step = storedStep();
    if (step == STEP_OFFERS_HOIHOI) return ITEM_HOIHOI;
    if (step == STEP_OFFERS_POWDER) return ITEM_POWDER;
    int id = 0;
    for (const auto& trap : DataManager::getInstance()->getTrapList()) {
        if (trap->open == 1 && trap->price > 0) id = trap->id;
    }
    return id;
}

bool TutorItemScene::init() {
    if (!ItemForTrapScene::init()) return false;
    if (listView) {
        const int target = targetItemId();
        for (eng::ui::Widget* item : listView->getItems()) {
            auto* row = dynamic_cast<TrapListItem*>(item);
            if (!row) continue;
            if (!row->getTrap() || row->getTrap()->id != target) {
                row->setEnabled(false);
                continue;
            }
            row->setEnabled(true);
            row->setUnavoidable(true);
            // An item without a price is already owned: only its use is offered.
            const bool owned = row->isPurchaseItem();
            row->setBuyEnabled(!owned);
            row->setUseEnabled(owned);
            targetRow = row;
        }
        listView->setTouchEnabled(false);
    }

    auto* dispatcher = eng::createWith<eng::EventDispatcher>(eng::noInit);
    if (!dispatcher) return false;
    // The reference kept here lets dispose() still reach the dispatcher to remove its listeners.
    ownDispatcher = dispatcher;
    setEventDispatcher(dispatcher);
    ownDispatcher->setEnabled(true);
    ownDispatcher->addCustomEventListener(event::ITEM_BUY, [this](eng::EventCustom* e) { onItemBuy(e); });
    ownDispatcher->addCustomEventListener(event::ITEM_USE, [this](eng::EventCustom* e) { onItemUse(e); });

    if (targetRow) pointAtTarget();
    return true;
}

void TutorItemScene::pointAtTarget() {
    if (targetRow->isBuyEnabled()) {
        pointAt(targetRow, "btnBuy");
    } else if (targetRow->isUseEnabled()) {
        pointAt(targetRow, "btnUse");
    }
}

void TutorItemScene::dispose() {
    // Null when init() gave up before making the dispatcher.
    if (ownDispatcher) {
        ownDispatcher->setEnabled(false);
        ownDispatcher->removeCustomEventListeners(event::ITEM_BUY);
        ownDispatcher->removeCustomEventListeners(event::ITEM_USE);
    }
    ItemForTrapScene::dispose();
}

float TutorItemScene::getInitScrollPercent() const {
    // Step 3 still takes the trap screen's position; step 4 is the first to open at 0. Touch
    // scrolling is off, so the player cannot correct a position that hides the row.
    return storedStep() > kLastScrolledStep ? 0.f : ItemForTrapScene::getInitScrollPercent();
}

void TutorItemScene::onTapBuy(eng::Ref*) {
    // The row has opened the purchase window: buying is the only way out of it.
    if (!TrapDetail::isRunningInstance()) return;
    TrapDetail* window = TrapDetail::getInstance();
    window->setUnavoidable(true);
    pointAt(window, "btnOK");
}

void TutorItemScene::onTapUse(eng::Ref*) {}

void TutorItemScene::onItemBuy(eng::EventCustom*) {
    // Stays null when no row carries the target id, in which case there is nothing to switch.
    if (!targetRow) return;
    targetRow->setBuyEnabled(false);
    targetRow->setUseEnabled(true);
    pointAt(targetRow, "btnUse");
}

void TutorItemScene::onItemUse(eng::EventCustom*) {
    if (Arrow* arrow = Arrow::getInstance()) arrow->hide();
}

void TutorItemScene::registerTag() {
    registerScreen<TutorItemScene>(SceneTag::TutorItem);
}

}  // namespace mirel::scene::home::sub
