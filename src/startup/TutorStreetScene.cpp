/*
 * Drives the street by request instead of by chance. An entry event carries a count: one brings in
 * a single posed old man, more are handed to the regular arrival code until the count is used up.
 * The trap and the hoihoi get a fresh end time whenever they are set, so their countdowns start
 * over. The bite counter tells the demonstration bite from later ones and so decides what the
 * heroine does afterwards. Detail windows opened by a bite or a pick get the arrow on their close
 * button.
 */
#include "startup/TutorStreetScene.h"

#include "app/App.h"
#include "data/DataManager.h"
#include "home/HomeEvents.h"
#include "home/sub/OldboyDetail.h"
#include "home/sub/ZombieDetail.h"
#include "startup/Arrow.h"
#include "street/Mirel.h"
#include "street/PopupTimer.h"
#include "street/ZOldboy.h"
#include "street/ZTamami.h"
#include "street/ZTrap.h"

#include "engine/base/Log.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/time/Clock.h"

namespace mirel::scene::home::sub {

namespace {

constexpr const char* kCloseButton = "btnClose";
constexpr float kDetailArrowAngle = 135.f;
constexpr float kDownArrowAngle = 180.f;

app::svd::AppSvd& svd() {
    return app::App::m_Instance->m_Svd;
}

// Keeps the microseconds, so the full span is granted: 60 seconds from 100 s 250000 us is 160 s
// 250000 us.
SvdTime secondsFromNow(int seconds) {
    const eng::TimeValue now = eng::Clock::now();
    return {static_cast<int32_t>(now.sec + seconds), static_cast<int32_t>(now.usec)};
}

// Points the arrow at the close button of the detail window on show.
void pointAtClose(eng::Node* window) {
    Arrow* arrow = Arrow::getInstance();
    if (arrow) arrow->showByFindName(window, kCloseButton, {0.f, 0.f}, kDetailArrowAngle);
}

}  // namespace

bool TutorStreetScene::init() {
    if (!StreetScene::init()) return false;
    // This goes on the director's dispatcher, not on one of the screen's own, and the lambda holds
    // this object's pointer. removeEvents() must therefore run before the scene goes away.
    eng::Director::getInstance().getEventDispatcher()->addCustomEventListener(
        event::ENTRY_OLDBOY, [this](eng::EventCustom* e) { onEntryOldboy(e); });
    return true;
}

void TutorStreetScene::removeEvents() {
    eng::Director::getInstance().getEventDispatcher()->removeCustomEventListeners(event::ENTRY_OLDBOY);
    StreetScene::removeEvents();
}

void TutorStreetScene::createGirl(MirelState* state, eng::Node* layer) {
    StreetScene::createGirl(state, layer);
    // Stopped only after the base class has made her.
    if (girl) girl->stopMove();
}

void TutorStreetScene::onEntryOldboy(eng::EventCustom* event) {
    // The payload must point to an int32_t. A missing payload, zero or a negative count is
    // ignored. A new count above one replaces what was left of the previous one and is not added
    // to it.
    const auto* count = event ? static_cast<const int32_t*>(event->getUserData()) : nullptr;
    if (!count || *count <= 0) return;
    if (*count == 1) {
        entrySingle();
        return;
    }
    entriesLeft = *count;
    biteCount = 1;
    // The first one comes at the next update.
    svd().m_Data.entryTimer = svd().m_Data.hoihoi.endTime.sec >= 1 ? ENTRY_INTERVAL_HOIHOI : ENTRY_INTERVAL;
}

void TutorStreetScene::entrySingle() {
    // Zero marks the next finished bite as the demonstration; biteFinish() sends her back to her
    // start on it.
    biteCount = 0;
    ZOldboy* oldboy = getOldboy(0);
    if (!oldboy) return;
    DataManager* master = DataManager::getInstance();
    // With a trap set, the fixed lesson row is used along with its own duration; without one, the
    // first row of the trapless lookup is used and he turns after DEMO_SECONDS.
    const bool trapSet = svd().getSettingTrap() > 0;
    const DBootstrap* row = nullptr;
    if (trapSet) {
        row = master->fetchBootstrap(LESSON_TRAP, LESSON_OLDBOY, LESSON_ZOMBIE);
    } else {
        const auto rows = master->fetchBootstrap(0, 1);
        if (!rows.empty()) row = rows.front();
    }
    if (!row) {
        eng::logWarning("tutorial: no spawn row for its old man (trap set: %d)", trapSet ? 1 : 0);
        return;
    }
    oldboy->entry(row->trap_id, row->oldboy_id, row->zombie_id, trapSet ? row->duration : DEMO_SECONDS);
    // Stopping and placing him come after entry(), so this spot is the one that holds. From a
    // start of (500, -600) he stands at (100, -200).
    oldboy->stopMove();
    oldboy->setPosition(getGirlStartPosition() + eng::Vec2(DEMO_OFFSET_X, DEMO_OFFSET_Y));
    if (trapSet) {
        if (Arrow* arrow = Arrow::getInstance()) arrow->show(oldboy, {0.f, 0.f}, kDownArrowAngle);
    }
}

bool TutorStreetScene::entryOldboy(float dt) {
    // With nobody left to bring in, the trap and hoihoi are refreshed from here. Otherwise the
    // remaining count goes to entryOldboys() and the number it returns is taken off.
    if (entriesLeft < 1) {
        setTrap();
        setHoihoi();
        return false;
    }
    // Exactly the number asked for, however long the game was away.
    entriesLeft -= entryOldboys(dt, entriesLeft);
    return false;
}

void TutorStreetScene::setTrap() {
    const int id = svd().getSettingTrap();
    const DTrap* row = id > 0 ? DataManager::getInstance()->fetchTrap(id) : nullptr;
    app::svd::TrapRecord* record = id > 0 ? svd().getTrapRecord(id) : nullptr;
    // Both the master row and the saved record are needed: the row gives the duration, the record
    // takes the end time. Since isTutorial() is true here, the tweet is switched off on this path
    // as well as on the one below.
    if (!row || !record) {
        if (trap) trap->setVisible(false);
        if (tamami) tamami->setTrapTweet(!isTutorial());
        return;
    }
    // Topped up every frame: the lesson's trap never runs out.
    record->endTime = secondsFromNow(row->duration);
    if (trap) {
        trap->setVisible(true);
        trap->setSpriteFrame(ZTrap::getTrapPath(id));
        if (trapTimer) trapTimer->start(&record->endTime, nullptr);
    }
    if (tamami) tamami->setTrapTweet(false);
}

void TutorStreetScene::setHoihoi() {
    app::svd::TrapRecord& record = svd().m_Data.hoihoi;
    const DTrap* row = DataManager::getInstance()->fetchTrap(ITEM_HOIHOI);
    // The end time doubles as the "in use" mark. Zero stays zero, so this method never starts a
    // hoihoi; once it is positive, each call renews it.
    if (record.endTime.sec <= 0 || !row) {
        if (hoihoi) hoihoi->setVisible(false);
        return;
    }
    record.endTime = secondsFromNow(row->duration);
    if (hoihoi) {
        hoihoi->setVisible(true);
        hoihoi->setSpriteFrame(ZTrap::getTrapPath(ITEM_HOIHOI));
    }
    if (hoihoiTimer) hoihoiTimer->start(&record.endTime, nullptr);
}

void TutorStreetScene::bite(ZOldboy* oldboy) {
    StreetScene::bite(oldboy);
    // The base class decides whether a window opens, so the arrow moves only if one is running
    // now.
    if (OldboyDetail::isRunningInstance()) pointAtClose(OldboyDetail::getInstance());
}

void TutorStreetScene::picking(ZOldboy* zombie) {
    StreetScene::picking(zombie);
    if (ZombieDetail::isRunningInstance()) pointAtClose(ZombieDetail::getInstance());
}

void TutorStreetScene::biteFinish(float) {
    // Counted even when there is no heroine. The old value is what gets tested: after
    // entrySingle() the first bite reads 0 and the next reads 1.
    const int bites = biteCount++;
    if (!girl) return;
    // After the demonstration bite she goes back to where she stood; later she wanders.
    if (bites == 0) {
        girl->walkTo(getGirlStartPosition(), true);
    } else {
        girl->walk();
    }
}

void TutorStreetScene::registerTag() {
    registerScreen<TutorStreetScene>(SceneTag::TutorStreet);
}

}  // namespace mirel::scene::home::sub
