/*
 * Fills a scrolling list with one row per unlocked look, in the order of the data list, by testing
 * each look against the saved girl state.
 */
#include "home/sub/BookGirlScene.h"

#include "app/App.h"
#include "data/DataManager.h"
#include "home/sub/BookGirlItem.h"
#include "home/sub/RowList.h"

#include "engine/ui/ListView.h"

namespace mirel::scene::home::sub {

// With her look at 3, looks 1 to 3 pass and 4 does not, until clearCount is above 0.
bool BookGirlScene::isUnlocked(const DMirel& look, const MirelState& girl) {
    return girl.look >= look.look || girl.clearCount > 0;
}

bool BookGirlScene::init() {
    eng::ui::ListView* list = createRowList(this, TAG_LIST, getContentSize());
    if (!list || !app::App::m_Instance) return true;  // an empty book
    const MirelState* girl = app::App::m_Instance->m_Svd.getGirlState();
    for (const auto& look : DataManager::getInstance()->getMirelList()) {
        // Without a saved girl state no look is listed.
        if (!girl || !isUnlocked(*look, *girl)) continue;
        if (BookGirlItem* row = BookGirlItem::create(look.get())) list->pushBackCustomItem(row);
    }
    return true;
}

void BookGirlScene::registerTag() {
    registerScreen<BookGirlScene>(SceneTag::BookGirl);
}

}  // namespace mirel::scene::home::sub
