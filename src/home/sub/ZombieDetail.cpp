/*
 * Fills the shared detail window from a zombie's data row and stop picture, then lets go of the
 * shared pointer when closing completes.
 */
#include "home/sub/ZombieDetail.h"

#include "data/DataManager.h"
#include "home/HomeEvents.h"
#include "street/ZOldboy.h"

ZombieDetail* ZombieDetail::s_instance = nullptr;

ZombieDetail* ZombieDetail::getInstance() {
    return instanceOf(s_instance);
}

bool ZombieDetail::isRunningInstance() {
    return s_instance && s_instance->isRunning();
}

void ZombieDetail::setId(int shownId) {
    const DZombie* zombie = DataManager::getInstance()->fetchZombie(shownId);
    // An unknown id leaves the window's previous id and contents as they were.
    if (!zombie) return;
    id = shownId;
    fill(ZOldboy::getZombieStopPath(shownId), zombie->name);
}

void ZombieDetail::closeComplete() {
    // Compared before the pointer is cleared, because finishClose still needs the result.
    const bool shared = s_instance == this;
    if (shared) s_instance = nullptr;
    finishClose(shared, mirel::event::CLOSE_ZOMBIE_DETAIL);
}
