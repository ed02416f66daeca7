/*
 * Fills the zombie window from the master record and the save data's picked count, 0 without a
 * record. Closing is announced last, after letGo.
 */
#include "home/sub/ZombieDetail.h"

#include "app/App.h"
#include "data/DataManager.h"
#include "home/HomeEvents.h"
#include "street/ZOldboy.h"

void ZombieDetail::setId(int value) {
    id = value;
    const DZombie* zombie = DataManager::getInstance()->fetchZombie(value);
    // An unknown id is kept but fills nothing; getPostMessage then passes a null name.
    if (!zombie) return;
    const app::svd::ZombieRecord* record =
        app::App::m_Instance ? app::App::m_Instance->m_Svd.getZombieRecord(value) : nullptr;
    fill(ZOldboy::getZombieStopPath(value), zombie->name, zombie->detail, record ? record->picked : 0);
}

std::string ZombieDetail::getPostMessage() const {
    const DZombie* zombie = DataManager::getInstance()->fetchZombie(id);
    return postMessageFor(zombie ? &zombie->name : nullptr);
}

void ZombieDetail::closeComplete() {
    PopupBase::closeComplete();
    letGo(this);
    announceClosed(mirel::event::CLOSE_ZOMBIE_DETAIL);
}
