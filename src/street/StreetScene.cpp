/*
 * Runs the street: it brings old men into free slots as time passes, turns touches into bites,
 * drags and kicks, and books the results in the save data. update drives it frame by frame:
 * arrivals come first, then the level-up announcements, then the balloons. A bite or a kick starts
 * an attack whose callback does the booking, and picking may raise the level and set `step`. While
 * `step` is not IDLE the street ignores touches, and runLevelupSequence leads it through telop,
 * script, popups and review, or through the ending, back to IDLE.
 */
#include "street/StreetScene.h"

#include "app/App.h"
#include "app/svd/SvdTime.h"
#include "common/HomeMusic.h"
#include "common/NodeHelpers.h"
#include "common/Popup.h"
#include "data/DataManager.h"
#include "framework/snd/SoundMgr.h"
#include "framework/sys/Saturate.h"
#include "home/HomeEvents.h"
#include "home/sub/OldboyDetail.h"
#include "home/sub/ZombieDetail.h"
#include "platform/GoogleAnalytics.h"
#include "platform/ads/AdsManager.h"
#include "script/GSPlayer.h"
#include "street/BalloonLayout.h"
#include "street/BiteEffect.h"
#include "street/LevelupTelop.h"
#include "street/Mirel.h"
#include "street/PopupTimer.h"
#include "street/SpawnDraw.h"
#include "street/StreetRandom.h"
#include "street/ZOldboy.h"
#include "street/ZTamami.h"
#include "street/ZTrap.h"

#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/Touch.h"
#include "engine/platform/Dialogs.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace mirel::scene::home::sub {

// Bites left until the next interstitial. It is static, so the count goes on when the scene is
// built again; init fills it while it is 0.
int StreetScene::oldboyTapCount = 0;

namespace {

constexpr float kBalloonHeight = 224.f;
constexpr const char* kBiteFinishKey = "biteFinish";

app::svd::AppSvd& svd() {
    return app::App::m_Instance->m_Svd;
}

std::string format(const char* pattern, int value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The first of a kind met: a drum roll and the achievement, valued by the kinds met so far.
void announceFirst(const char* action, int kind, int kindsMet) {
    ruk::snd::SoundMgr::PlaySE(app::gmd::SE_DRUM);
    GoogleAnalytics::sendEvent("実績", action, format("No.%d", kind).c_str(), kindsMet);
}

void dispatch(const char* eventName) {
    eng::Director::getInstance().getEventDispatcher()->dispatchCustomEvent(eventName);
}

}  // namespace

bool StreetScene::init() {
    if (!HomeSubScene::init() || !app::App::m_Instance) return false;
    const eng::Vec2 p = getPosition();
    const eng::Size size = getContentSize();
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();

    eng::Node* actors = createLayers();
    if (!actors) return false;
    // Without a zombie this adds no points or experience, but it refreshes the navigator and
    // applies a level-up the record has already earned. It works on the save data alone, so it can
    // run before the actors exist.
    picking(nullptr);

    ZActor::setActiveArea({0.f, 0.f, size.width, size.height});
    ZActor::setVisibleArea({1.5f * size.width - p.x - visible.width, p.y + size.height - visible.height,
                            visible.width, visible.height});

    app::svd::SvdData& data = svd().m_Data;
    createGirl(&data.girl, actors);
    createOldboys(&data.oldboys[0], actors);
    createTamami(actors);
    createItem(getChildByTag(TAG_GROUND));

    svd().Commit();
    draggedOldboy = nullptr;
    dragTouch = nullptr;
    step = LevelupStep::IDLE;
    // The last launch ended during a clear's ending: it plays again, then the clear message.
    if (!svd().isTutorial() && app::svd::AppSvd::isEndingUnseen()) step = LevelupStep::CALL_ENDING;
    if (oldboyTapCount == 0) oldboyTapCount = app::App::m_Instance->m_BiteAdFirst;
    return true;
}

eng::Node* StreetScene::createLayers() {
    if (!CreateNode(this, TAG_GROUND, {0.f, 0.f})) return nullptr;
    // The actors' origin lies at the top edge of the content, which is why the heroine's start has
    // a negative y.
    return CreateNode(this, TAG_ACTORS, {0.f, getContentSize().height});
}

ZOldboy* StreetScene::getOldboy(int slot) const {
    return slot >= 0 && slot < SLOTS ? oldboys[static_cast<size_t>(slot)] : nullptr;
}

eng::Vec2 StreetScene::getGirlStartPosition() const {
    const eng::Size& size = getContentSize();
    // On a content of 1024 × 1024 this is (768, -768): right of the middle and below it.
    return {size.width * 0.5f + 256.f, -size.height * 0.5f - 256.f};
}

void StreetScene::createGirl(MirelState* state, eng::Node* layer) {
    const eng::Vec2 start = getGirlStartPosition();
    // The stored position is replaced before Mirel::create gets the record, so she begins at this
    // spot whatever was saved.
    state->x = start.x;
    state->y = start.y;
    girl = Mirel::create(state);
    if (girl && layer) layer->addChild(girl);
}

// `first` points at the first of SLOTS records lying side by side in the save data, and actor i is
// made from record i. The slot number is therefore the link between the two.
void StreetScene::createOldboys(ZOldboyState* first, eng::Node* layer) {
    for (int i = 0; i < SLOTS; ++i) {
        ZOldboy* oldboy = ZOldboy::create(first + i);
        oldboys[static_cast<size_t>(i)] = oldboy;
        if (oldboy && layer) layer->addChild(oldboy);
    }
}

void StreetScene::createTamami(eng::Node* layer) {
    tamami = ZTamami::create();
    if (!tamami) return;
    tamami->setPosition(0.f, getContentSize().height);
    tamami->hide();
    if (layer) layer->addChild(tamami);
}

void StreetScene::createItem(eng::Node* ground) {
    constexpr eng::Vec2 kTrapAt{224.f, 32.f};
    constexpr eng::Vec2 kHoihoiAt{512.f, 32.f};
    trap = ZTrap::create(ground, TAG_TRAP, kTrapAt);
    hoihoi = ZTrap::create(ground, TAG_HOIHOI, kHoihoiAt);
    trapTimer = PopupTimer::create();
    hoihoiTimer = PopupTimer::create();
    for (auto [timer, at] : {std::pair{trapTimer, kTrapAt}, std::pair{hoihoiTimer, kHoihoiAt}}) {
        if (!timer) continue;
        timer->setPosition(at + eng::Vec2(0.f, kBalloonHeight));
        // The countdown runs hidden. A finger put down on the trap shows it, and onTouchEnded
        // hides it again.
        timer->setVisible(false);
        addChild(timer);
    }
    // These two come last because they show the pictures and start the timers made above, as far
    // as the save data still has something running.
    setTrap();
    setHoihoi();
}

// ---- spawning ---------------------------------------------------------------

bool StreetScene::entryOldboy(float dt) {
    // No limit on the arrivals: after a long absence the rounds that are due can all run within
    // this one call.
    return entryOldboys(dt, std::numeric_limits<int>::max()) > 0;
}

// Advances the arrival clock by `dt` and runs one round for each full interval it holds, up to
// `most`. The save is committed when somebody came or when the time away or an expired item
// changed it, not for the clock alone, which moves at every frame.
int StreetScene::entryOldboys(float dt, int most) {
    app::svd::AppSvd& save = svd();
    app::svd::SvdData& data = save.m_Data;
    bool dirty = false;

    // The time since the last commit is credited once, as the flag goes down first. If the device
    // clock was set back, `away` is negative and nothing is added.
    if (save.m_AwayTimePending) {
        save.m_AwayTimePending = false;
        const eng::TimeValue now = eng::Clock::now();
        const double away = static_cast<double>(now.sec - data.lastCommit.sec) +
                            static_cast<double>(now.usec - data.lastCommit.usec) / 1e6;
        if (away > 0) data.entryTimer += static_cast<float>(away);
        dirty = true;
    }
    // setTrap puts the setting back to 0 when the trap's time is over, so asking again afterwards
    // tells whether the save data changed.
    if (save.getSettingTrap() > 0) {
        setTrap();
        if (save.getSettingTrap() == 0) dirty = true;
    }
    float interval = ENTRY_INTERVAL;
    // setHoihoi clears an end time that has passed. If it is still there afterwards, the item is
    // working and its own interval applies to this call.
    if (data.hoihoi.endTime.sec >= 1) {
        setHoihoi();
        if (data.hoihoi.endTime.sec == 0)
            dirty = true;
        else
            interval = ENTRY_INTERVAL_HOIHOI;
    }

    data.entryTimer += dt;
    if (data.entryTimer < interval) {
        if (dirty) save.Commit();
        return 0;
    }

    int arrived = 0;
    // With an interval of 60 and 150 on the clock, two rounds bring someone and 30 stay for later
    // frames. A round that brings nobody ends the loop, since the next would meet the same slots
    // and rows.
    while (arrived < most) {
        if (!entryRound()) {
            data.entryTimer -= data.entryTimer / interval;
            break;
        }
        ++arrived;
        data.entryTimer -= interval;
        if (data.entryTimer < interval) break;
    }
    if (dirty || arrived > 0) save.Commit();
    return arrived;
}

bool StreetScene::entryRound() {
    app::svd::AppSvd& save = svd();
    // Before the review just the first SLOTS_BEFORE_REVIEW slots are filled; the slots behind them
    // stay as they are.
    const int limit = save.isReviewed() ? SLOTS : SLOTS_BEFORE_REVIEW;
    ZOldboy* slot = nullptr;
    for (int i = 0; i < limit && !slot; ++i) {
        ZOldboy* oldboy = oldboys[static_cast<size_t>(i)];
        if (oldboy && oldboy->isFree()) slot = oldboy;
    }
    if (!slot) return false;

    const int level = save.getGirlState()->level;
    const std::vector<const DBootstrap*> rows =
        DataManager::getInstance()->fetchBootstrap(save.getSettingTrap(), level);
    const int total = spawnWeightTotal(rows, level);
    // A draw from 1 to the total needs a total of at least 1. It is 0 when no row has any weight
    // at this level.
    if (total <= 0) return false;
    const DBootstrap* row = spawnRowAt(rows, level, randomInt(1, total));
    if (!row) return false;
    slot->entry(row->trap_id, row->oldboy_id, row->zombie_id, row->duration);
    return true;
}

// ---- traps on the ground ----------------------------------------------------

void StreetScene::setTrap() {
    // Brings the picture, the countdown and the tweet into line with the save data. It runs when
    // the scene is built, after a trap is used, and from entryOldboys as long as a trap is set, so
    // it must be harmless to repeat.
    app::svd::AppSvd& save = svd();
    const int id = save.getSettingTrap();
    const app::svd::TrapRecord* record = id > 0 ? save.getTrapRecord(id) : nullptr;
    if (record && !(record->endTime < app::svd::now())) {
        if (trap) {
            trap->setVisible(true);
            trap->setSpriteFrame(ZTrap::getTrapPath(id));
        }
        // No callback is needed: entryOldboys keeps calling setTrap, which notices the end by
        // itself.
        if (trapTimer) trapTimer->start(&record->endTime, nullptr);
        if (tamami) tamami->setTrapTweet(false);
        return;
    }
    // Changed in memory here; init and entryOldboys commit it.
    if (id != 0) save.m_Data.settingTrap = 0;
    if (trap) trap->setVisible(false);
    if (tamami) tamami->setTrapTweet(!isTutorial());
}

void StreetScene::setHoihoi() {
    app::svd::TrapRecord& record = svd().m_Data.hoihoi;
    if (record.endTime.sec > 0 && !(record.endTime < app::svd::now())) {
        if (hoihoi) {
            hoihoi->setVisible(true);
            hoihoi->setSpriteFrame(ZTrap::getTrapPath(ITEM_HOIHOI));
        }
        if (hoihoiTimer) hoihoiTimer->start(&record.endTime, nullptr);
        return;
    }
    // An end time of zero is the mark for no hoihoi, the one entryOldboys looks for.
    if (record.endTime.sec > 0) record.endTime = {0, 0};
    if (hoihoi) hoihoi->setVisible(false);
}

void StreetScene::onItemUseTrap(eng::EventCustom* event) {
    const auto* item = event ? static_cast<const DTrap*>(event->getUserData()) : nullptr;
    if (!item) return;
    if (item->id == ITEM_POWDER) {
        // The home scene has already turned the crouching old men; their countdowns read the
        // new end time and finish on their own. Only the balloons go.
        for (ZOldboy* oldboy : oldboys) {
            if (oldboy && oldboy->getTimer()) oldboy->getTimer()->setVisible(false);
        }
    } else if (item->id == ITEM_HOIHOI) {
        setHoihoi();
    } else {
        setTrap();
    }
}

// ---- touches ----------------------------------------------------------------

bool StreetScene::touchesNode(const ZTrap* node, const eng::Touch* touch) {
    return node && node->isVisible() &&
           node->getBoundingBox().containsPoint(node->convertTouchToNodeSpace(touch));
}

bool StreetScene::onTouchBegan(eng::Touch* touch, eng::Event*) {
    // Nothing here reacts while a level-up is being announced or while another finger drags an old
    // man.
    if (!isVisible() || step != LevelupStep::IDLE || draggedOldboy) return true;
    // getBoundingBox is given in the parent's space, so the touch has to be converted to that
    // space before the two are compared.
    const eng::Vec2 at = getParent() ? getParent()->convertTouchToNodeSpace(touch) : touch->getLocation();
    if (!getBoundingBox().containsPoint(at)) return true;

    // Walking old men before crouching ones, then front-most (lowest) first; of two at one
    // height, the one drawn in front (the later slot).
    std::array<int, SLOTS> order{};
    for (int i = 0; i < SLOTS; ++i) order[static_cast<size_t>(i)] = i;
    auto before = [this](int a, int b) {
        const ZOldboy* first = oldboys[static_cast<size_t>(a)];
        const ZOldboy* second = oldboys[static_cast<size_t>(b)];
        // Empty slots sort to the back. For two empty ones the answer is false both ways, which
        // stable_sort needs from a strict order.
        if (!first || !second) return first != nullptr;
        if (first->isCrouch() != second->isCrouch()) return !first->isCrouch();
        if (first->getPositionY() != second->getPositionY())
            return first->getPositionY() < second->getPositionY();
        return a > b;
    };
    std::stable_sort(order.begin(), order.end(), before);

    for (int slot : order) {
        ZOldboy* oldboy = oldboys[static_cast<size_t>(slot)];
        if (!oldboy || !oldboy->isTouch(touch)) continue;
        if (oldboy->isNormal()) {
            if (girl && girl->canBite()) {
                oldboy->bitten();
                // The bite is booked on her arrival, while the count towards the next interstitial
                // goes down at the tap. If she is still attacking, the tap does neither.
                girl->attack(oldboy, [this, oldboy] {
                    bite(oldboy);
                    ruk::snd::SoundMgr::PlaySE(app::gmd::SE_BITE);
                });
                countBiteForInterstitial();
            }
            return false;
        }
        if (oldboy->isCrouch()) {
            if (oldboy->dragStart(touch)) {
                draggedOldboy = oldboy;
                dragTouch = touch;
                return true;
            }
            continue;  // still sliding back: the next one may take it
        }
        if (oldboy->isZombie()) {
            if (tamami && tamami->canPick()) {
                // Points, experience and a possible level-up come from this callback, not from the
                // tap.
                tamami->attack(oldboy, [this, oldboy] {
                    picking(oldboy);
                    ruk::snd::SoundMgr::PlaySE(app::gmd::SE_KICK);
                });
            }
            return false;
        }
    }

    // Reached when no old man took the touch, so whoever stands over the tweet or a trap goes
    // first.
    if (tamami && tamami->isTrapTweet() &&
        tamami->getBoundingBox().containsPoint(tamami->convertTouchToNodeSpace(touch))) {
        dispatch(event::CALL_ITEM2);
        return false;
    }
    if (touchesNode(hoihoi, touch)) {
        if (hoihoiTimer) hoihoiTimer->setVisible(true);
    } else if (touchesNode(trap, touch)) {
        if (trapTimer) trapTimer->setVisible(true);
    }
    return true;
}

void StreetScene::onTouchMoved(eng::Touch* touch, eng::Event*) {
    // Moves of a second finger are ignored; the drag belongs to the finger that began it.
    if (isVisible() && step == LevelupStep::IDLE && draggedOldboy && touch == dragTouch)
        draggedOldboy->dragMove(touch);
}

void StreetScene::onTouchEnded(eng::Touch* touch, eng::Event*) {
    // The dragging finger ends its drag wherever the game is: lifted on another screen, the old
    // man must still put down his dragging mark.
    if (draggedOldboy && touch == dragTouch) {
        if (isVisible()) {
            draggedOldboy->dragEnd(touch);
        } else {
            draggedOldboy->adjustPosition(draggedOldboy->getPosition());  // where he was left
        }
        draggedOldboy = nullptr;
        dragTouch = nullptr;
    }
    if (!isVisible()) return;
    // Both balloons go whichever finger was lifted, even if it was not the one that showed them.
    if (trapTimer) trapTimer->setVisible(false);
    if (hoihoiTimer) hoihoiTimer->setVisible(false);
}

// Must end the drag just like a lifted finger. If draggedOldboy stayed set, onTouchBegan would
// turn down all later touches.
void StreetScene::onTouchCancelled(eng::Touch* touch, eng::Event* event) {
    onTouchEnded(touch, event);
}

void StreetScene::countBiteForInterstitial() {
    const app::App* application = app::App::m_Instance;
    if (isTutorial() || application->m_NoBiteAd) return;
    // A count of 3 lets two bites pass and shows the ad on the third, then starts again from the
    // interval. Tutorial bites do not count.
    if (--oldboyTapCount > 0) return;
    oldboyTapCount = application->m_BiteAdInterval;
    AdsManager::showInterstitialByGoodAD();
}

// Must be paired with removeEvents: the listeners hold a bare pointer to this scene and may not
// outlive it.
void StreetScene::addEvents() {
    auto* dispatcher = eng::Director::getInstance().getEventDispatcher();
    dispatcher->addCustomEventListener(event::ITEM_USE_TRAP,
                                       [this](eng::EventCustom* e) { onItemUseTrap(e); });
    touchListener = eng::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    touchListener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    touchListener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    touchListener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener, this);
}

void StreetScene::removeEvents() {
    auto* dispatcher = eng::Director::getInstance().getEventDispatcher();
    dispatcher->removeCustomEventListeners(event::ITEM_USE_TRAP);
    dispatcher->removeEventListenersForTarget(this);
    touchListener = nullptr;
}

// ---- bite and picking -------------------------------------------------------

void StreetScene::bite(ZOldboy* oldboy) {
    app::svd::AppSvd& save = svd();
    const int kind = oldboy->getState()->oldboyId;
    if (app::svd::OldboyRecord* record = save.getOldboyRecord(kind)) {
        // The count goes up before the kinds are counted for the achievement, so this kind is
        // already marked as bitten by then. Just the step from 0 to 1 opens the detail window.
        if (record->bitten++ == 0) {
            OldboyDetail::getInstance()->show(kind);
            announceFirst("はじめてのおじさん", kind, save.getPickedOldboyKind(true));
        }
    }
    oldboy->crouch();
    save.Commit();
    // She stays with him for BITE_FINISH_DELAY, and then biteFinish sends her walking again.
    scheduleOnce([this](float dt) { biteFinish(dt); }, BITE_FINISH_DELAY, kBiteFinishKey);
    placeBiteEffect();
}

void StreetScene::placeBiteEffect() {
    if (!girl || !girl->getParent()) return;
    const eng::Size box = girl->getBoundingBox().size;
    const eng::Size window = eng::Director::getInstance().getVisibleSize();
    const eng::Vec2 feet = girl->getParent()->convertToWorldSpace(girl->getPosition());
    // The effect is pushed towards the middle of the screen so that it stays in view. For a box of
    // 200 × 300 it lies 80 to the right and 240 up; in the right half it goes 80 to the left, in
    // the upper half just 120 up.
    float dx = 0.4f * box.width;
    float dy = 0.8f * box.height;
    if (feet.x > window.width / 2) dx = -dx;
    if (feet.y > window.height / 2) dy *= 0.5f;
    // The effect runs on this scene, so the world point is brought into the scene's own space.
    runAction(BiteEffect::createWithPosition(convertToNodeSpace(feet + eng::Vec2(dx, dy))));
}

void StreetScene::biteFinish(float) {
    if (girl) girl->walk();
}

void StreetScene::picking(ZOldboy* zombie) {
    app::svd::AppSvd& save = svd();
    int point = 0;
    int exp = 0;
    if (zombie) {
        const ZOldboyState* state = zombie->getState();
        const int kind = state->zombieId;
        if (app::svd::ZombieRecord* record = save.getZombieRecord(kind)) {
            const bool first = record->picked == 0;
            // Saturating, so a full count cannot wrap round to 0 and pass for a first time again.
            record->picked = ruk::sys::saturatingAdd(record->picked, 1);
            if (first) {
                ZombieDetail::getInstance()->show(kind);
                announceFirst("はじめてのゾンビ", kind, save.getPickedZombieKind(true));
            }
        }
        // The reward belongs to the combination of trap, old man and zombie. If the table has no
        // such row, the pick is still counted but brings nothing.
        if (const DBootstrap* row =
                DataManager::getInstance()->fetchBootstrap(state->trapId, state->oldboyId, kind)) {
            point = row->point;
            exp = row->exp;
        }
    }
    MirelState& girlState = *save.getGirlState();
    girlState.exp = ruk::sys::saturatingAdd(girlState.exp, exp);
    save.addPoints(point);
    if (zombie) zombie->picking();
    // Sent before levelUp, so listeners see the new points with the old level. ANNOUNCE_LOOK sends
    // it again for the new one.
    dispatch(event::UPDATE_NAVIGATOR);
    levelUp(girlState);
    save.Commit();
}

void StreetScene::levelUp(MirelState& girlState) {
    if (girlState.exp < girlState.nextExp) return;
    DataManager* master = DataManager::getInstance();
    // The check keeps level + 1 from overflowing.
    const DGrow* row = girlState.level < std::numeric_limits<int32_t>::max()
                           ? master->fetchGrow(girlState.level + 1)
                           : nullptr;
    if (!row) return;  // no level beyond: the experience keeps growing
    girlState.look = row->look;
    girlState.level = row->level;
    // What was earned beyond the threshold is dropped: 130 of 100 needed becomes 0, not 30. One
    // call raises one level at most.
    girlState.exp = 0;
    girlState.nextExp = row->exp;
    // Kept apart from the record because the announcements run over later frames and look up the
    // script, the look and the unlocks by this number.
    newLevel = row->level;
    if (newLevel > 1) {
        GoogleAnalytics::sendEvent("実績", "レベルアップ", format("LVL.%d", newLevel).c_str(), newLevel);
    }
    step = LevelupStep::SHOW_TELOP;
    // A row that asks for no further experience marks the last level.
    if (row->exp > 0) {
        stepAfterTelop = LevelupStep::PLAY_SCRIPT;
        return;
    }
    // The last level: the game is cleared and starts over from the first row.
    stepAfterTelop = LevelupStep::CALL_ENDING;
    if (const DGrow* first = master->fetchGrow(1)) {
        girlState.look = first->look;
        girlState.level = first->level;
        girlState.exp = 0;
        girlState.nextExp = first->exp;
    }
    girlState.clearCount = ruk::sys::saturatingAdd(girlState.clearCount, 1);
    svd().setEndingUnseen(true);  // stored with the clear's commit
    GoogleAnalytics::sendEvent("実績", "クリア", format("%d回目", girlState.clearCount).c_str(),
                               girlState.clearCount);
}

// ---- the level-up sequence --------------------------------------------------

void StreetScene::prefetchSheets() {
    app::svd::AppSvd& save = svd();
    const MirelState* heroine = save.getGirlState();
    // With 100 needed this holds from 50 on. The product is made in 64 bits so that doubling
    // cannot overflow.
    const bool levelNear = static_cast<int64_t>(heroine->exp) * 2 >= heroine->nextExp;  // half way there
    const std::array<int, 4> now{heroine->level, save.getSettingTrap(), levelNear ? 1 : 0,
                                 isVisible() ? 1 : 0};
    // Called at every frame, so the work is done again just when the level, the trap, the nearness
    // of a level-up or the visibility has changed.
    if (now == prefetchedFor) return;
    prefetchedFor = now;
    std::vector<std::string> sheets;
    for (const DBootstrap* row : DataManager::getInstance()->fetchBootstrap(now[1], heroine->level)) {
        // A list with one row makes the total that row's own weight.
        if (spawnWeightTotal({row}, heroine->level) <= 0) continue;  // cannot be drawn now
        if (row->oldboy_id > 0) sheets.push_back(ZOldboy::oldboySheet(row->oldboy_id));
        if (row->zombie_id > 0) sheets.push_back(ZOldboy::zombieSheet(row->zombie_id));
    }
    if (levelNear) sheets.emplace_back(LevelupTelop::SHEET);
    eng::SpriteFrameCache::getInstance().prefetchSpriteFramesWithFiles(sheets);
}

void StreetScene::update(float dt) {
    // Comes before the arrivals so that the sheets are requested before somebody who needs them is
    // drawn.
    prefetchSheets();
    entryOldboy(dt);
    runLevelupSequence();
    arrangeBalloons();
}

void StreetScene::arrangeBalloons() {
    std::vector<PopupTimer*> shown;
    std::vector<eng::Vec2> feet;
    for (ZOldboy* oldboy : oldboys) {
        PopupTimer* timer = oldboy ? oldboy->getTimer() : nullptr;
        if (!timer || !timer->isVisible() || !oldboy->isVisible()) continue;
        shown.push_back(timer);
        // `feet` and `shown` grow together, so place i belongs to balloon i. The points are taken
        // in the scene's space because balloons of different old men have to be laid out against
        // each other.
        feet.push_back(convertToNodeSpace(oldboy->convertToWorldSpace(eng::Vec2::ZERO)));
    }
    if (shown.empty()) return;
    const eng::Size size = getContentSize();
    // One size serves for all of them, taken from the first balloon.
    const std::vector<BalloonPlace> places =
        placeBalloons(feet, shown.front()->getBalloonSize(), eng::Rect(0.f, 0.f, size.width, size.height),
                      ZOldboy::TIMER_HEIGHT);
    for (size_t i = 0; i < shown.size(); ++i) {
        eng::Node* oldboy = shown[i]->getParent();
        // The balloon is a child of its old man, so its place goes through world space into his.
        shown[i]->setPosition(oldboy->convertToNodeSpace(convertToWorldSpace(places[i].bottom)));
        shown[i]->setTailUp(places[i].below);
    }
}

bool StreetScene::isDetailShowing() {
    return OldboyDetail::isRunningInstance() || ZombieDetail::isRunningInstance();
}

bool StreetScene::isDetailOrTelopShowing() {
    return isDetailShowing() || LevelupTelop::isRunningInstance();
}

void StreetScene::runLevelupSequence() {
    DataManager* master = DataManager::getInstance();
    // `continue` enters the next step within the same frame, while `return` waits for the next
    // update. A step that waits for a window returns without changing `step` and is asked again.
    for (;;) {
        switch (step) {
            case LevelupStep::SHOW_TELOP:
                // A first pick may have opened a detail window, and the telop waits until it is
                // closed.
                if (isDetailShowing()) return;
                LevelupTelop::show();
                step = LevelupStep::TELOP;
                continue;
            case LevelupStep::TELOP:
                if (LevelupTelop::isRunningInstance()) return;
                step = stepAfterTelop;
                // The script follows at once; the ending starts with the next update.
                if (step != LevelupStep::PLAY_SCRIPT) return;
                continue;
            case LevelupStep::PLAY_SCRIPT: {
                if (isDetailOrTelopShowing()) return;
                const DGrow* row = master->fetchGrow(newLevel);
                if (!row) {
                    step = LevelupStep::ANNOUNCE_LOOK;
                    return;
                }
                GSPlayer::getInstance()->play(row->path);
                step = LevelupStep::SCRIPT_PLAYING;
                continue;
            }
            case LevelupStep::SCRIPT_PLAYING:
                if (GSPlayer::getInstance()->isPlaying()) return;
                step = LevelupStep::ANNOUNCE_LOOK;
                playHomeBGM();
                return;
            case LevelupStep::ANNOUNCE_LOOK: {
                dispatch(event::UPDATE_NAVIGATOR);
                unlockIndex = 0;
                // This is the way on when the look stays the same. If the popup opens, HELD
                // replaces it, and onCompleteRelease brings it back.
                step = LevelupStep::ANNOUNCE_UNLOCKS;
                const DGrow* before = master->fetchGrow(newLevel - 1);
                const DGrow* now = master->fetchGrow(newLevel);
                if (before && now && before->look != now->look) {
                    Popup::show(
                        Mirel::getGirlStopPath(now->look), "少女が進化しました",
                        [this] { onCompleteRelease(); }, 0.f);
                    step = LevelupStep::HELD;
                }
                return;
            }
            case LevelupStep::ANNOUNCE_UNLOCKS: {
                // Holds unless a popup opens below. With unlocks at places 2 and 5, the first pass
                // shows 2 and stores 3, the next shows 5 and stores 6, and the third finds nothing
                // and goes on to the review.
                step = LevelupStep::ASK_REVIEW;
                // After a clear the levels are climbed again, and their traps are not announced a
                // second time.
                if (svd().getGirlState()->clearCount != 0) return;
                const auto& traps = master->getTrapList();
                for (size_t i = static_cast<size_t>(unlockIndex); i < traps.size(); ++i) {
                    const DTrap& offered = *traps[i];
                    if (offered.open != newLevel) continue;
                    unlockIndex = static_cast<int>(i) + 1;
                    char text[256];
                    std::snprintf(text, sizeof text, "%sが\n解放されました", offered.name.c_str());
                    Popup::show(
                        ZTrap::getTrapPath(offered.id), text, [this] { onCompleteRelease(); }, 0.f);
                    step = LevelupStep::HELD;
                    break;
                }
                return;
            }
            case LevelupStep::ASK_REVIEW:
                askForReview();
                step = LevelupStep::CLOSE;
                return;
            case LevelupStep::CLOSE:
                stepClose();
                return;
            case LevelupStep::CALL_ENDING:
                if (isDetailOrTelopShowing()) return;
                dispatch(event::CALL_ENDING);
                step = LevelupStep::ENDING;
                return;
            case LevelupStep::ENDING:
                // The street is out of sight while the ending plays; becoming visible again is the
                // sign that it is over.
                if (!isVisible()) return;
                stepClose();
                // Cleared this late on purpose: a launch that ends during the ending still finds
                // the flag, and init plays it again.
                svd().setEndingUnseen(false);
                // The clear message belongs to the first clear; later ones go straight to the
                // review.
                if (svd().getGirlState()->clearCount != 1) {
                    askForReview();
                    return;
                }
                // The review prompt the ending held back comes once the message is answered.
                eng::Dialogs::getInstance().show(eng::DialogRequest{"", CLEAR_MESSAGE, {"OK"}}, [](int) {
                    // Nothing is captured, so the answer may come after this scene is gone.
                    eng::Director::getInstance().getEventDispatcher()->dispatchCustomEvent(
                        event::CALL_REVIEW);
                });
                return;
            default:
                return;  // idle, or a window is open
        }
    }
}

void StreetScene::askForReview() {
    dispatch(event::CALL_REVIEW);
}

void StreetScene::stepClose() {
    // IDLE comes first, so listeners to the event already find the street open to touches.
    step = LevelupStep::IDLE;
    dispatch(event::LEVELUP_FINISH);
}

// Runs when an announcement popup is answered and leads from HELD back to the unlock list, both
// after a new look and after a trap.
void StreetScene::onCompleteRelease() {
    step = LevelupStep::ANNOUNCE_UNLOCKS;
}

void StreetScene::registerTag() {
    registerScreen<StreetScene>(SceneTag::Street);
}

}  // namespace mirel::scene::home::sub
