/*
 * Changes only where the item list opens, by overriding the scroll hook that ItemScene calls once
 * its rows are in place.
 */
#include "home/sub/ItemForTrapScene.h"

#include "data/DTrap.h"
#include "home/sub/TrapListItem.h"

#include "engine/ui/ListView.h"

namespace mirel::scene::home::sub {

float ItemForTrapScene::getInitScrollPercent() const {
    if (!listView) return 0;
    const auto rows = listView->getItems();
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto* row = dynamic_cast<const TrapListItem*>(rows[i]);
        if (row && row->getTrap() && row->getTrap()->price != 0) {
            // The share counts rows, not pixels: index 3 of 12 gives 25.
            return static_cast<float>(i) * 100.f / static_cast<float>(rows.size());
        }
    }
    return 0;
}

void ItemForTrapScene::registerTag() {
    registerScreen<ItemForTrapScene>(SceneTag::ItemForTrap);
}

}  // namespace mirel::scene::home::sub
