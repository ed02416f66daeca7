/*
 * Hosts one home screen at a time beside a street that stays alive, and turns custom events into
 * changes of one state variable that update() acts on. A screen request records its tag and starts
 * decoding the sheets; a later frame makes the swap once they are ready. Scripts and the move to
 * another application scene wait in the same state machine, so a newer request takes the place of
 * an older one. Purchases and item uses change the saved data, commit it and then send events so
 * that screens can follow.
 */
#include "home/HomeScene.h"

#include "app/App.h"
#include "app/Settings.h"
#include "app/scene/SceneFactory.h"
#include "common/HomeMusic.h"
#include "common/NodeHelpers.h"
#include "common/ScreenMeasures.h"
#include "data/DataManager.h"
#include "framework/snd/SoundMgr.h"
#include "framework/sys/Saturate.h"
#include "home/Background.h"
#include "home/HomeEvents.h"
#include "home/Navigator.h"
#include "home/sub/HomeSubScene.h"
#include "home/sub/OldboyDetail.h"
#include "home/sub/ZombieDetail.h"
#include "platform/Alert.h"
#include "platform/GoogleAnalytics.h"
#include "platform/ads/AdsManager.h"
#include "script/GSPlayer.h"
#include "street/PinkScreenEffect.h"

#include "engine/base/Log.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/platform/Dialogs.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace mirel::scene::home {

namespace {

// Needs a live App: the instance is not tested here.
app::svd::AppSvd& svd() {
    return app::App::m_Instance->m_Svd;
}

eng::EventDispatcher* dispatcher() {
    return eng::Director::getInstance().getEventDispatcher();
}

using Handler = void (HomeScene::*)(eng::EventCustom*);

// The events the home scene hears, in the order it registers them. Street, items and the
// item events go through the virtual handlers, so a derived home scene's overrides count.
const std::pair<const char*, Handler> kHandlers[] = {
    {event::CALL_STREET, &HomeScene::CallStreet},
    {event::CALL_ITEM, &HomeScene::CallItem},
    {event::CALL_ITEM2, &HomeScene::CallItemForTrap},
    {event::CALL_BOOK_GIRL, &HomeScene::CallBookGirl},
    {event::CALL_BOOK_OLDBOY, &HomeScene::CallBookOldboy},
    {event::CALL_BOOK_ZOMBIE, &HomeScene::CallBookZombie},
    {event::CALL_STORY, &HomeScene::CallStory},
    {event::CALL_SHARE, &HomeScene::CallShare},
    {event::CALL_MENU, &HomeScene::CallMenu},
    {event::CALL_CONFIG, &HomeScene::CallConfig},
    {event::CALL_HELP, &HomeScene::CallHelp},
    {event::CALL_POLICY, &HomeScene::CallPolicy},
    {event::CALL_COMMERCIAL, &HomeScene::CallCommercial},
    {event::CALL_RECOMMEND, &HomeScene::CallRecommend},
    {event::CALL_APPSTORE1, &HomeScene::CallAppStore1},
    {event::CALL_REVIEW, &HomeScene::CallReview},
    {event::CALL_ENDING, &HomeScene::CallEnding},
    {event::UPDATE_NAVIGATOR, &HomeScene::UpdateNavigator},
    {event::ITEM_BUY, &HomeScene::onItemBuy},
    {event::ITEM_USE, &HomeScene::onItemUse},
};

std::string levelLabel(int level) {
    char text[32];
    std::snprintf(text, sizeof text, "LVL.%d", level);
    return text;
}

}  // namespace

HomeScene::SubSceneObserver& HomeScene::subSceneObserver() {
    static SubSceneObserver observer;
    return observer;
}

void HomeScene::setSubSceneObserver(SubSceneObserver observer) {
    subSceneObserver() = std::move(observer);
}

HomeScene::HomeScene() {
    if (app::App::m_Instance) app::App::m_Instance->m_Svd.m_CommitEnabled = true;
}

bool HomeScene::init() {
    if (!MyAppScene::init()) return false;
    setName("HomeScene");
    Background::createWithFilename(this, BACKGROUND_SHEET, "bg1_1.png", "bg1_2.png", 2.f, {0.5f, 1.f});
    eng::Node* layer = CreateLayer(this, TAG_SUBSCENE_LAYER, {0, 0}, {0, 0}, eng::Size::ZERO);
    // Asked for in init() rather than the constructor, where a derived scene's getStreetSceneTag()
    // would not be reached yet.
    streetScene = sub::HomeSubScene::createScene(getStreetSceneTag());
    if (streetScene && layer) {
        layer->addChild(streetScene);
        // Shown by the first swap below, which also reports its screen.
        streetScene->setVisible(false);
    }
    navigator = Navigator::create();
    // Order 1 draws the navigator over the background, which is added at the default order 0.
    if (navigator) addChild(navigator, 1);
    addEvents();
    // Goes through the normal swap, so outside the tutorial it also asks for an interstitial.
    swapSceneImmediately(getStreetSceneTag());
    state = HomeState::FadeIn;
    FadeIn(FADE_FRAMES);
    // Colour and opacity set on this node then reach its children too.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    if (!isTutorial()) playHomeBGM();
    return true;
}

// ---- frame and state machine ------------------------------------------------

void HomeScene::update(float dt) {
    MyAppScene::update(dt);
    switch (state) {
        // Nothing in update() leaves Idle; a request such as swapScene() or playScript() does.
        case HomeState::Idle:
            return;
        case HomeState::FadeIn:
            // The frame that finds the fade finished falls through and already drives the screens.
            if (!IsFadeClear()) return;
            state = HomeState::Running;
            [[fallthrough]];
        case HomeState::Running:
            // Sub-scenes are driven from here only; the street runs on while hidden.
            if (streetScene) streetScene->update(dt);
            if (currentScene) currentScene->update(dt);
            return;
        case HomeState::ScriptWait:
            // The script holds back until the fade, an open detail window and the navigator are
            // done; the delay starts counting only after that.
            if (!IsFadeClear() || OldboyDetail::isRunningInstance() || ZombieDetail::isRunningInstance())
                return;
            if (navigator && navigator->isScheduled()) return;
            // The frame that brings the delay to zero still returns. With 0.5 s left and frames of
            // 0.25 s, two frames count down and the third starts the script.
            if (scriptDelay > 0.f) {
                scriptDelay = std::max(0.f, scriptDelay - dt);
                return;
            }
            GSPlayer::getInstance()->play(scriptName ? scriptName : "");
            // Falls through, so a script that is not playing right after play() is finished in
            // this same frame and its callback still runs.
            state = HomeState::ScriptPlaying;
            [[fallthrough]];
        case HomeState::ScriptPlaying: {
            if (GSPlayer::getInstance()->isPlaying()) return;
            // Set before the callback, so that a state the callback chooses, by swapScene() or
            // playScript(), is not overwritten.
            state = HomeState::Idle;
            // The callback may start the next script, which replaces it.
            ScriptCallback callback = std::move(scriptCallback);
            // A moved-from std::function has no specified content, so it is emptied explicitly;
            // doing this after the call would erase a callback the next script had just stored.
            scriptCallback = nullptr;
            if (callback) callback();
            playHomeBGM();
            return;
        }
        case HomeState::SwapPending:
            if (!pendingSheetsReady) {
                // Still decoding what the screen opens with: the one that shows goes on.
                if (streetScene) streetScene->update(dt);
                if (currentScene) currentScene->update(dt);
                return;
            }
            // Set before the swap, so that a request made while the new screen opens stays pending
            // instead of being overwritten by Running.
            state = HomeState::Running;
            swapSceneImmediately(pendingTag);
            return;
        case HomeState::Leaving:
            if (!IsFadeMask()) return;
            state = HomeState::Idle;
            // Comes before NextScene() because listeners are removed by event name: run after
            // another home scene had registered its own, it would take those away as well.
            dispose();
            NextScene(static_cast<app::SCENE_ID>(nextSceneId));
            return;
    }
}

void HomeScene::swapScene(SceneTag tag) {
    // Only recorded here. The request often comes from an event sent by the screen on show, and
    // swapping at once would dispose of that screen in the middle of its own call.
    pendingTag = tag;
    state = HomeState::SwapPending;
    // Numbers the request. If a second one follows quickly, the first holds 1 while the counter is
    // 2, so its late answer cannot mark the second one's sheets as ready.
    const int request = ++swapRequests;
    const std::vector<std::string> sheets = sub::HomeSubScene::sheetsOf(tag);
    // A screen without sheets is ready at once and opens at the next update. Otherwise this is
    // false before the prefetch starts, so an answer arriving inside that call is not lost.
    pendingSheetsReady = sheets.empty();
    if (pendingSheetsReady) return;
    // The screen opens once its big pictures are decoded, so that its first frame only
    // installs them.
    eng::SpriteFrameCache::getInstance().prefetchSpriteFramesWithFiles(
        sheets, [this, request, alive = watch()] {
            // The lifetime test has to come first: the comparison already reads a member of the
            // scene.
            if (SceneLifetime::alive(alive) && request == swapRequests) pendingSheetsReady = true;
        });
}

void HomeScene::swapSceneImmediately(SceneTag tag) {
    eng::Node* layer = getChildByTag(TAG_SUBSCENE_LAYER);
    if (!layer) return;
    // Asking for the screen already on show changes nothing and reports nothing.
    if (currentScene && currentScene->getTag() == static_cast<int>(tag)) return;
    const bool toStreet = tag == getStreetSceneTag();
    if (streetScene) {
        // This is why init() hides the street first: a visible one would return here, unreported.
        if (toStreet && streetScene->isVisible()) return;
        streetScene->setVisible(toStreet);
    }
    bool bigPicturesLeft = false;
    if (currentScene) {
        sub::HomeSubScene* leaving = currentScene;
        // Cleared before dispose(), so code reached from there finds no current screen. The tag is
        // likewise read before the screen is disposed of.
        currentScene = nullptr;
        bigPicturesLeft = !sub::HomeSubScene::sheetsOf(static_cast<SceneTag>(leaving->getTag())).empty();
        leaving->dispose();
    }
    sub::HomeSubScene* shown = nullptr;
    if (!toStreet) {
        currentScene = sub::HomeSubScene::createScene(tag);
        // A node can have one parent only, so a screen that already has one when createScene()
        // returns it is left where it is.
        if (currentScene && !currentScene->getParent()) layer->addChild(currentScene);
        shown = currentScene;
    } else if (streetScene && streetScene->isVisible()) {
        shown = streetScene;
    }
    // The pictures of the screen that closed go once the next one holds its own; opening it
    // again decodes them again, ahead of it.
    if (bigPicturesLeft) eng::TextureCache::getInstance().removeUnusedTextures();
    if (shown) {
        GoogleAnalytics::sendScreen(shown->getGAScreenName());
        if (subSceneObserver()) subSceneObserver()(*shown);
    }
    // No interstitial in the tutorial, on the ending or menu, or when the swap was caused by an
    // item that plays its own effect.
    if (!isTutorial() && tag != SceneTag::Ending && tag != SceneTag::Menu && !skipInterstitial) {
        AdsManager::showInterstitial();
    }
    // The flag covers one swap; the next one may show an interstitial again.
    skipInterstitial = false;
}

void HomeScene::swapAppScene(int sceneId) {
    FadeOut(FADE_FRAMES);
    // From here update() just waits for the fade to cover the screen; sub-scenes are no longer
    // driven and the back key is ignored.
    state = HomeState::Leaving;
    nextSceneId = sceneId;
}

void HomeScene::playScript(const char* name, ScriptCallback callback, float delaySeconds) {
    // A call made while another script is still waiting replaces its name, callback and delay, and
    // the earlier callback is not run.
    state = HomeState::ScriptWait;
    scriptName = name;
    scriptCallback = std::move(callback);
    scriptDelay = delaySeconds;
}

void HomeScene::dispose() {
    // Listeners go first, so that no event reaches a handler while the children are being removed.
    removeEvent();
    removeAllChildrenWithCleanup(true);
    // These are plain pointers to children just removed. Null makes the tests in update() and
    // UpdateNavigator() skip them.
    streetScene = nullptr;
    currentScene = nullptr;
    navigator = nullptr;
}

float HomeScene::getNavigatorBottom() const {
    // A visible height of 1136 and a banner of 100 give 1036.
    return eng::Director::getInstance().getVisibleSize().height - getAdBannerSize().height;
}

// ---- events -----------------------------------------------------------------

void HomeScene::addEvents() {
    for (const auto& [name, handler] : kHandlers) {
        // The handler is captured under an initializer because a structured binding cannot be
        // captured directly in C++17. These lambdas hold a plain `this` without a lifetime watch,
        // so removeEvent() must run before the scene is destroyed.
        dispatcher()->addCustomEventListener(
            name, [this, handler = handler](eng::EventCustom* e) { (this->*handler)(e); });
    }

    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](eng::EventKeyboard::KeyCode key, eng::Event*) {
        // Only in Running, so the exit question does not come up during a fade, a script or a
        // pending swap.
        if (state == HomeState::Running && key == eng::EventKeyboard::KeyCode::KEY_BACK) onBackKey();
    };
    // Tied to this node, which is what lets removeEventListenersForTarget() find it.
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void HomeScene::removeEvent() {
    for (const auto& entry : kHandlers) dispatcher()->removeCustomEventListeners(entry.first);
    dispatcher()->removeEventListenersForTarget(this);
}

void HomeScene::CallStreet(eng::EventCustom*) {
    // Like the screen handlers after it, this only requests the swap. The tag is asked for, not
    // fixed, so a derived scene returns to its own street.
    swapScene(getStreetSceneTag());
}
void HomeScene::CallItem(eng::EventCustom*) {
    swapScene(SceneTag::Item);
}
void HomeScene::CallItemForTrap(eng::EventCustom*) {
    swapScene(SceneTag::ItemForTrap);
}
void HomeScene::CallBookOldboy(eng::EventCustom*) {
    swapScene(SceneTag::BookOldboy);
}
void HomeScene::CallBookZombie(eng::EventCustom*) {
    swapScene(SceneTag::BookZombie);
}
void HomeScene::CallBookGirl(eng::EventCustom*) {
    swapScene(SceneTag::BookGirl);
}
void HomeScene::CallStory(eng::EventCustom*) {
    swapScene(SceneTag::Story);
}
void HomeScene::CallShare(eng::EventCustom*) {
    swapScene(SceneTag::Share);
}
void HomeScene::CallMenu(eng::EventCustom*) {
    swapScene(SceneTag::Menu);
}
void HomeScene::CallConfig(eng::EventCustom*) {
    swapScene(SceneTag::Config);
}
void HomeScene::CallHelp(eng::EventCustom*) {
    swapScene(SceneTag::Help);
}
void HomeScene::CallPolicy(eng::EventCustom*) {
    swapScene(SceneTag::Policy);
}
void HomeScene::CallCommercial(eng::EventCustom*) {
    swapScene(SceneTag::Commercial);
}
void HomeScene::CallEnding(eng::EventCustom*) {
    swapScene(SceneTag::Ending);
}

void HomeScene::UpdateNavigator(eng::EventCustom*) {
    if (navigator) navigator->updateLabel(true);
}

void HomeScene::CallRecommend(eng::EventCustom*) {
    AdsManager::showWall();
}

void HomeScene::CallAppStore1(eng::EventCustom*) {
    GoogleAnalytics::sendEvent(app::Settings::kOtherTitleName, "開く", "", 0);
    eng::Dialogs::getInstance().openURL(app::Settings::kOtherTitleStoreUrl);
}

// ---- review -----------------------------------------------------------------

void HomeScene::CallReview(eng::EventCustom*) {
    if (app::App::m_Instance->m_NoReview || svd().isReviewed()) return;
    const int level = svd().getGirlState()->level;
    GoogleAnalytics::sendEvent("レビュー", "開く", levelLabel(level).c_str(), level);
    Alert::show("楽しいと思ったらレビューしてください", "", "レビューする！", "今はしない",
                [this, alive = watch()](int button) {
                    // The answer comes whenever the player taps, perhaps after the scene is gone;
                    // the watch is held by the lambda itself and can be tested without touching
                    // the scene.
                    if (SceneLifetime::alive(alive)) CallReviewDialogCallback(button);
                });
}

void HomeScene::CallReviewDialogCallback(int button) {
    const int level = svd().getGirlState()->level;
    // Whatever is not the positive button counts as a cancel and leaves the saved data alone.
    if (button != 1) {
        GoogleAnalytics::sendEvent("レビュー", "キャンセル", levelLabel(level).c_str(), level);
        return;
    }
    svd().m_Data.reviewCount += 1;
    // Saved before openURL() sends the player to the store, so the count survives if the app is
    // ended while in the background.
    svd().Commit();
    GoogleAnalytics::sendEvent("レビュー", "ＯＫ", levelLabel(level).c_str(), level);
    eng::Dialogs::getInstance().openURL(app::Settings::kStoreUrl);
    eng::Dialogs::getInstance().messageBox("おじさんの最大出現数が7人⇒15人に増えました",
                                           "レビューありがとうございました！");
}

// ---- items ------------------------------------------------------------------

void HomeScene::onItemBuy(eng::EventCustom* e) {
    (void)buyItem(e);
}

// Nothing is changed until the order, the trap, its record, the count and the price have all been
// checked, so a false return leaves stock and points as they were.
bool HomeScene::buyItem(eng::EventCustom* e) {
    const auto* order = e ? static_cast<const event::ItemBuyPayload*>(e->getUserData()) : nullptr;
    if (!order) return false;
    const DTrap* trap = DataManager::getInstance()->fetchTrap(order->trapId);
    if (!trap) return false;
    app::svd::TrapRecord* record = svd().getTrapRecord(order->trapId);
    if (!record) return false;
    if (order->count < 1) {
        // A count below one would take stock away and pay for it with nothing.
        eng::logWarning("item %d: refused to buy %d", order->trapId, order->count);
        return false;
    }
    // Points are kept as the stock of a trap record of their own, so paying lowers that stock and
    // raises its used count.
    app::svd::TrapRecord* purse = svd().getTrapRecord(ITEM_POINTS);
    // Wider than the purse can hold is simply unaffordable.
    const int64_t cost = std::max<int64_t>(0, static_cast<int64_t>(order->count) * trap->price);
    if (cost > 0 && static_cast<uint32_t>(purse->stock) < cost) return false;

    purse->stock -= static_cast<int32_t>(cost);
    purse->used = ruk::sys::saturatingAdd(purse->used, static_cast<int32_t>(cost));
    // The counters stop at their limit instead of overflowing.
    record->stock = ruk::sys::saturatingAdd(record->stock, order->count);
    record->bought = ruk::sys::saturatingAdd(record->bought, order->count);
    svd().Commit();
    GoogleAnalytics::sendEvent("行動", "アイテム購入", trap->name.c_str(), order->count);
    // Sent after the figures have changed, so listeners that read them see the new stock and
    // points.
    dispatcher()->dispatchCustomEvent(event::UPDATE_ITEM);
    dispatcher()->dispatchCustomEvent(event::UPDATE_NAVIGATOR);
    return true;
}

void HomeScene::onItemUse(eng::EventCustom* e) {
    const auto* trap = e ? static_cast<const DTrap*>(e->getUserData()) : nullptr;
    if (!trap) return;
    const int id = trap->id;
    const bool isTrap = id >= 1 && id <= app::svd::TRAP_COUNT;
    // Three kinds are handled: the powder, ITEM_HOIHOI, and traps with ids from 1 to TRAP_COUNT.
    // Other ids are ignored before anything is touched.
    if (id != ITEM_POWDER && id != ITEM_HOIHOI && !isTrap) return;
    app::svd::TrapRecord* record = svd().getTrapRecord(id);
    if (!record) return;
    app::svd::SvdData& data = svd().m_Data;
    const eng::TimeValue now = eng::Clock::now();

    if (id == ITEM_POWDER) {
        // Turned half-way through the pink screen, while it is brightest.
        const double half = PinkScreenEffect::DURATION * 0.5;
        const double whole = std::floor(half);
        // Whole seconds and the rest are added separately. Were the duration 5 s, half is 2.5:
        // from 100 s and 700000 us this gives 102 s and 1200000 us, which the carry below turns
        // into 103 s and 200000 us.
        SvdTime turn{static_cast<int32_t>(now.sec + static_cast<int64_t>(whole)),
                     static_cast<int32_t>(now.usec + static_cast<int64_t>((half - whole) * 1e6))};
        // One carry is enough, since both parts are below 1000000 and their sum is below 2000000.
        if (turn.usec > 999999) {
            turn.sec += 1;
            turn.usec -= 1000000;
        }
        for (ZOldboyState& slot : data.oldboys) {
            // Only slots in CROUCH turn; the others keep their status and end time.
            if (slot.status != OldboyStatus::CROUCH) continue;
            slot.status = OldboyStatus::ZOMBIE;
            slot.endTime = turn;
        }
    } else if (isTrap) {
        // Only the numbered traps are remembered as the one set; ITEM_HOIHOI leaves the earlier
        // choice in place.
        data.settingTrap = id;
    }
    record->stock -= 1;
    record->used += 1;
    // With a duration of 600, an item used at second 1000 ends at second 1600.
    record->endTime = {static_cast<int32_t>(now.sec + trap->duration), static_cast<int32_t>(now.usec)};
    svd().Commit();
    GoogleAnalytics::sendEvent("行動", "アイテム使用", trap->name.c_str(), svd().getGirlState()->level);
    dispatcher()->dispatchCustomEvent(event::UPDATE_ITEM);

    if (id == ITEM_POWDER) {
        // Set before the event, because the swap it asks for happens in a later update() and reads
        // the flag then.
        skipInterstitial = true;
        dispatcher()->dispatchCustomEvent(event::CALL_STREET);
        // Run on the home scene rather than on a sub-scene, so the effect carries on across the
        // swap to the street.
        runAction(PinkScreenEffect::create());
        ruk::snd::SoundMgr::PlaySE(app::gmd::SE_SHINE);
    } else {
        char text[256];
        std::snprintf(text, sizeof text, "%sを\n設置しました", trap->name.c_str());
        Alert::show(text, "", "OK", nullptr,
                    [](int) { dispatcher()->dispatchCustomEvent(event::ITEM_USE_CLOSE); });
        ruk::snd::SoundMgr::PlaySE(app::gmd::SE_KOTSUDUMI);
    }
    // The cast is there because the event takes a non-const pointer; listeners must treat the
    // record as read-only and not keep it past the dispatch.
    dispatcher()->dispatchCustomEvent(event::ITEM_USE_TRAP, const_cast<DTrap*>(trap));
}

// ---- back key ---------------------------------------------------------------

void HomeScene::onBackKey() {
    Alert::show("ゲームを終了しますか？", "", "はい", "いいえ", [this, alive = watch()](int button) {
        if (SceneLifetime::alive(alive)) dialogCallbackExitGame(button);
    });
}

void HomeScene::dialogCallbackExitGame(int button) {
    if (button != 1) return;
    // Idle first, so a further update() does not try to drive or swap screens once they are
    // disposed of.
    state = HomeState::Idle;
    dispose();
    ruk::frm::SceneFrame::AppExit();
}

void HomeScene::registerId() {
    SceneFactory::add<HomeScene>(app::SCENE_HOME);
}

}  // namespace mirel::scene::home
