/*
 * Runs the tutorial as a chain of callbacks. init enters it at the stored step; from there each
 * open method starts a script or waits for an event, whose callback leads on to the matching close
 * method, and that one saves a checkpoint and calls the next open directly. The step listeners sit
 * on the director's dispatcher and are removed by event name, so a handler has to drop its own
 * event before the chain goes on. Storage is open only inside save, and the last close swaps to
 * the normal home scene.
 */
#include "startup/THomeScene.h"

#include "app/App.h"
#include "app/scene/SceneFactory.h"
#include "common/HomeMusic.h"
#include "data/DTrap.h"
#include "home/HomeEvents.h"
#include "home/Navigator.h"
#include "home/sub/HomeSubScene.h"
#include "home/sub/OldboyDetail.h"
#include "home/sub/ZombieDetail.h"
#include "platform/Alert.h"
#include "script/GSPlayer.h"
#include "startup/Arrow.h"
#include "street/Mirel.h"
#include "street/StreetScene.h"

#include "engine/base/Log.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"

#include <utility>

namespace mirel::scene::home {

namespace {

// awaitKicks asks for as many old men as it awaits kicks; with fewer arrivals the count could stay
// above zero and the step would not end.
constexpr int32_t kKicksPerStep = 2;
constexpr int32_t kArrivalsPerStep = 2;
constexpr float kTutor4Delay = 0.5f;
constexpr float kDownArrow = 180.f;
constexpr float kUpArrow = 0.f;
// The item button's arrow stands above it, pointing down at it from the bar.
const eng::Vec2 kItemButtonOffset{0.f, 64.f};
constexpr const char* kOldboy = "oldboy";
// The name the tutorial's scripts give their Mirel.
constexpr const char* kScriptHeroine = "mirel";

app::svd::AppSvd& svd() {
    return app::App::m_Instance->m_Svd;
}

eng::EventDispatcher* dispatcher() {
    return eng::Director::getInstance().getEventDispatcher();
}

}  // namespace

THomeScene::SaveObserver& THomeScene::saveObserver() {
    // Built on first use and shared by all instances, so the host can set it before a tutorial
    // scene exists.
    static SaveObserver observer;
    return observer;
}

void THomeScene::setSaveObserver(SaveObserver observer) {
    saveObserver() = std::move(observer);
}

THomeScene::THomeScene() {
    // Done in the constructor, so that storage is already shut when init runs the home scene's
    // start.
    if (app::App::m_Instance) app::App::m_Instance->m_Svd.m_CommitEnabled = false;
}

THomeScene::~THomeScene() {
    Arrow::dispose();
}

bool THomeScene::init() {
    if (!HomeScene::init()) return false;
    setName("THomeScene");
    if (navigator) {
        navigator->setStreetButtonEnabled(false);
        navigator->setItemButtonEnabled(false);
        navigator->setBookButtonEnabled(false);
        navigator->setShareButtonEnabled(false);
        navigator->setStoryButtonEnabled(false);
        navigator->setRecomButtonEnabled(false);
        navigator->setMenuButtonEnabled(false);
    }
    // The stored number is the last step completed, so 3 enters at open4, which starts step 4
    // afresh. An 8 means that the launch ended between the two saves of close8 and close9, and
    // just the final one is left to do. An unknown number starts no step.
    switch (svd().m_Data.tutorial) {
        case 0:
            open1();
            break;
        case 1:
            open2();
            break;
        case 2:
            open3();
            break;
        case 3:
            open4();
            break;
        case 4:
        case 5:
            open6();
            break;
        case 6:
            open7();
            break;
        case 7:
            open8();
            break;
        case 8:
            close9();
            break;
        default:
            eng::logWarning("tutorial: stored step %d is none of its steps", svd().m_Data.tutorial);
            break;
    }
    return true;
}

// ---- events -----------------------------------------------------------------

void THomeScene::addEvents() {
    dispatcher()->addCustomEventListener(event::CALL_STREET, [this](eng::EventCustom* e) { CallStreet(e); });
    dispatcher()->addCustomEventListener(event::UPDATE_NAVIGATOR,
                                         [this](eng::EventCustom* e) { UpdateNavigator(e); });
}

void THomeScene::removeEvent() {
    // Removal goes by name alone and takes no listener, so it does not single out the one added
    // above.
    dispatcher()->removeCustomEventListeners(event::CALL_STREET);
    dispatcher()->removeCustomEventListeners(event::UPDATE_NAVIGATOR);
    dispatcher()->removeEventListenersForTarget(this);
}

void THomeScene::listen(const char* eventName, Handler handler) {
    // Nothing here replaces an earlier listener: listening twice to one event would run its
    // handler twice for each dispatch. That is why the handlers call unlisten before they move on.
    dispatcher()->addCustomEventListener(eventName,
                                         [this, handler](eng::EventCustom* e) { (this->*handler)(e); });
}

void THomeScene::unlisten(const char* eventName) {
    dispatcher()->removeCustomEventListeners(eventName);
}

void THomeScene::entryOldboys(int32_t count) {
    // The payload is the address of this call's own parameter. It is valid during the dispatch
    // alone, so a listener has to copy the number and not keep the pointer.
    dispatcher()->dispatchCustomEvent(event::ENTRY_OLDBOY, &count);
}

void THomeScene::pointAt(eng::Node* root, const char* name, const eng::Vec2& offset, float angle) {
    if (Arrow* arrow = Arrow::getInstance()) arrow->showByFindName(root, name, offset, angle);
}

void THomeScene::hideArrow() {
    // Asks hasInstance first, so that hiding does not fetch an arrow where none has been shown.
    if (Arrow::hasInstance()) Arrow::getInstance()->hide();
}

void THomeScene::pointAtItemButton() {
    if (!navigator) return;
    // init has switched all of the navigator's buttons off; this is the one the tutorial gives
    // back, until openItemScreen switches it off again.
    navigator->setItemButtonEnabled(true);
    pointAt(navigator, Navigator::ITEM_BUTTON_NAME, kItemButtonOffset, kUpArrow);
}

void THomeScene::awaitKicks(Handler onKick) {
    // Set before the old men are called, so that the first kick already finds a full count. The
    // handler runs for each kick and has to ask lastKick whether to go on.
    waitCount = kKicksPerStep;
    entryOldboys(kArrivalsPerStep);
    listen(event::KICKED_ZOMBIE, onKick);
}

bool THomeScene::lastKick() {
    // With two awaited, the first kick leaves 1 and returns false; the second leaves 0, drops the
    // listener and returns true.
    if (--waitCount > 0) return false;
    unlisten(event::KICKED_ZOMBIE);
    return true;
}

void THomeScene::openItemScreen(const char* script, ScriptCallback then, float delay) {
    // Dropped first, so that a second tap on the item button cannot open the screen and start its
    // script again.
    unlisten(event::CALL_ITEM);
    hideArrow();
    if (navigator) navigator->setItemButtonEnabled(false);
    swapSceneImmediately(SceneTag::TutorItem);
    // The screen waits for its script: a tap on it now, or one begun now and lifted once the
    // script plays, would open a window above the talk that swallows every tap meant for it.
    // Paused, a touch in progress ends as a cancel.
    eng::Node* screen = currentScene;
    dispatcher()->pauseEventListenersForTarget(screen, true);
    playScript(
        script,
        [this, screen, then = std::move(then)] {
            // The screen may have been swapped away while the script played. The kept pointer is
            // therefore just compared, and used only if it is still the current scene; the chain
            // goes on in both cases.
            if (currentScene == screen) dispatcher()->resumeEventListenersForTarget(screen, true);
            if (then) then();
        },
        delay);
}

void THomeScene::repeatOnItemScreen(const char* eventName) {
    // Only a screen with a dispatcher of its own hears the repeat.
    if (!currentScene || currentScene->getEventDispatcher() == dispatcher()) return;
    currentScene->getEventDispatcher()->dispatchCustomEvent(eventName);
}

void THomeScene::update(float dt) {
    HomeScene::update(dt);
    stageOneHeroine();
}

void THomeScene::stageOneHeroine() {
    // The cast gives null both without a street and on a scene of another type, such as the item
    // screen. The flag then keeps its old value, so a change that happened meanwhile is applied
    // once the street's heroine is there again.
    auto* street = dynamic_cast<sub::StreetScene*>(streetScene);
    Mirel* girl = street != nullptr ? street->getGirl() : nullptr;
    if (girl == nullptr) return;
    GSPlayer* player = GSPlayer::getInstance();
    const bool onStage = player->isPlaying() && player->getObject(kScriptHeroine) != nullptr;
    // Only on a change: the street's own hiding of her is left alone otherwise.
    if (onStage == scriptHeroineOnStage) return;
    scriptHeroineOnStage = onStage;
    girl->setVisible(!onStage);
}

void THomeScene::save(int32_t step, bool store) {
    app::svd::AppSvd& data = svd();
    // Opened before the step is set and shut after the commit, so that commits made elsewhere
    // between checkpoints find storage closed. With `store` false the step changes in memory only
    // and the observer is not told.
    data.m_CommitEnabled = store;
    data.setTutorial(step);
    data.Commit();
    data.m_CommitEnabled = false;
    if (store && saveObserver()) saveObserver()(step);
}

// ---- step 1: the first bite -------------------------------------------------

void THomeScene::open1() {
    // In effect for the whole tutorial: the tutorial's street tops it up every frame.
    svd().m_Data.hoihoi.endTime.sec = 1;
    // The home stays hidden behind the prologue; scriptClose_1_1 shows it again, after asking for
    // the first old man.
    setVisible(false);
    playScript(
        "prologue", [this] { scriptClose_1_1(); }, 0.f);
}

void THomeScene::scriptClose_1_1() {
    entryOldboys(1);
    hideArrow();
    setVisible(true);
    playScript(
        "tutor0", [this] { scriptClose_1_2(); }, 0.f);
}

void THomeScene::scriptClose_1_2() {
    setRunning();
    pointAt(this, kOldboy, {0.f, 0.f}, kDownArrow);
    // Closing the detail window, not opening it, completes the step.
    listen(event::CLOSE_OLDBOY_DETAIL, &THomeScene::onCloseOldboyDetail1);
}

void THomeScene::onCloseOldboyDetail1(eng::EventCustom*) {
    unlisten(event::CLOSE_OLDBOY_DETAIL);
    hideArrow();
    close1();
}

void THomeScene::close1() {
    save(1, true);
    open2();
}

// ---- step 2: the first kick -------------------------------------------------

void THomeScene::open2() {
    // A restart can enter at this method straight from init, so it starts the music itself instead
    // of counting on step 1. The later open methods do the same.
    playHomeBGM();
    playScript(
        "tutor1", [this] { scriptClose_2_1(); }, 0.f);
}

void THomeScene::scriptClose_2_1() {
    setRunning();
    pointAt(this, kOldboy, {0.f, 0.f}, kDownArrow);
    listen(event::CLOSE_ZOMBIE_DETAIL, &THomeScene::onCloseZombieDetail2);
}

void THomeScene::onCloseZombieDetail2(eng::EventCustom*) {
    unlisten(event::CLOSE_ZOMBIE_DETAIL);
    hideArrow();
    playScript(
        "tutor2", [this] { close2(); }, 0.f);
}

void THomeScene::close2() {
    save(2, true);
    open3();
}

// ---- step 3: two on their own, then the review ------------------------------

void THomeScene::open3() {
    playHomeBGM();
    setRunning();
    entry3();
}

void THomeScene::entry3() {
    awaitKicks(&THomeScene::onKickedZombie3);
}

void THomeScene::onKickedZombie3(eng::EventCustom*) {
    if (!lastKick()) return;
    // Both ways end in close3: directly when no review is to be asked for, otherwise through the
    // dialog's callback.
    if (app::App::m_Instance->m_NoReview || svd().isReviewed()) {
        close3();
        return;
    }
    // The answer comes back through CallReviewDialogCallback, which goes on.
    CallReview(nullptr);
}

void THomeScene::CallReviewDialogCallback(int button) {
    HomeScene::CallReviewDialogCallback(button);
    // The tutorial goes on whichever button was pressed; the answer itself is left to the home
    // scene.
    close3();
}

void THomeScene::close3() {
    save(3, true);
    open4();
}

// ---- step 4: two more, then buying and setting a trap ------------------------

void THomeScene::open4() {
    playHomeBGM();
    setRunning();
    entry4();
}

void THomeScene::entry4() {
    awaitKicks(&THomeScene::onKickedZombie4);
}

void THomeScene::onKickedZombie4(eng::EventCustom*) {
    if (!lastKick()) return;
    playScript(
        "tutor3", [this] { scriptClose_4_1(); }, 0.f);
}

void THomeScene::scriptClose_4_1() {
    // The arrow and the listener come only after tutor3 has ended, so the button stays off while
    // the script talks.
    pointAtItemButton();
    listen(event::CALL_ITEM, &THomeScene::CallItem4);
}

void THomeScene::CallItem4(eng::EventCustom*) {
    openItemScreen(
        "tutor4", [this] { scriptClose_4_2(); }, kTutor4Delay);
}

void THomeScene::scriptClose_4_2() {
    listen(event::ITEM_BUY, &THomeScene::onItemBuy4);
}

void THomeScene::onItemBuy4(eng::EventCustom* e) {
    // A purchase that failed keeps the step: the player is still asked to buy.
    if (!buyItem(e)) return;
    unlisten(event::ITEM_BUY);
    // In place before the item screen hears of the purchase, so that a use following from it is
    // not missed.
    listen(event::ITEM_USE, &THomeScene::onItemUse4);
    repeatOnItemScreen(event::ITEM_BUY);
}

void THomeScene::onItemUse4(eng::EventCustom* e) {
    unlisten(event::ITEM_USE);
    // Registered before the home scene handles the use, so that a close sent from within that call
    // still finds its listener.
    listen(event::ITEM_USE_CLOSE, &THomeScene::onItemUseClose4);
    HomeScene::onItemUse(e);
    repeatOnItemScreen(event::ITEM_USE);
}

void THomeScene::onItemUseClose4(eng::EventCustom*) {
    unlisten(event::ITEM_USE_CLOSE);
    // Back to the street before the script, because step 6 sends its old man there.
    swapSceneImmediately(SceneTag::TutorStreet);
    playScript(
        "tutor5", [this] { close4(); }, 0.f);
}

void THomeScene::close4() {
    // Stores 5, not 4, since step 6 comes next. init takes 4 and 5 alike and enters at open6.
    save(5, true);
    open6();
}

// ---- step 6: the trap's old man and the powder ------------------------------

void THomeScene::open6() {
    playHomeBGM();
    setRunning();
    entry6();
}

void THomeScene::entry6() {
    // With the trap set, this is the trap's own old man, with his long countdown.
    entryOldboys(1);
    listen(event::CROUCH_OLDBOY, &THomeScene::onCrouchOldboy6);
}

void THomeScene::onCrouchOldboy6(eng::EventCustom*) {
    unlisten(event::CROUCH_OLDBOY);
    playScript(
        "tutor9", [this] { scriptClose_6_1(); }, 0.f);
}

void THomeScene::scriptClose_6_1() {
    // Set, not added: repeating the step after a restart gives one powder again, not two. Without
    // a record the step goes on unchanged.
    if (app::svd::TrapRecord* powder = svd().getTrapRecord(ITEM_POWDER)) powder->stock = 1;
    pointAtItemButton();
    listen(event::CALL_ITEM, &THomeScene::CallItem6);
}

void THomeScene::CallItem6(eng::EventCustom*) {
    openItemScreen(
        "tutor10", [this] { scriptClose_6_2(); }, 0.f);
}

void THomeScene::scriptClose_6_2() {
    listen(event::ITEM_USE, &THomeScene::onItemUse6);
    // Awaited from the start, unlike in step 4: using the powder leaves the item screen, and the
    // close may follow from that.
    listen(event::ITEM_USE_CLOSE, &THomeScene::onItemUseClose6);
}

void THomeScene::onItemUse6(eng::EventCustom* e) {
    unlisten(event::ITEM_USE);
    // The powder calls the street back and runs its pink screen.
    HomeScene::onItemUse(e);
}

void THomeScene::onItemUseClose6(eng::EventCustom*) {
    unlisten(event::ITEM_USE_CLOSE);
    // No swap to the street here, as in step 4: the powder's use has already called it back.
    playScript(
        "tutor11", [this] { close6(); }, 0.f);
}

void THomeScene::close6() {
    save(6, true);
    open7();
}

// ---- step 7: the share message ----------------------------------------------

void THomeScene::open7() {
    playHomeBGM();
    // The alert can be answered after the scene has gone, so the callback checks the watch before
    // it touches `this`. Any button leads on.
    Alert::show(SHARE_MESSAGE, nullptr, "OK", nullptr, [this, alive = watch()](int) {
        if (SceneLifetime::alive(alive)) close7();
    });
}

void THomeScene::close7() {
    save(7, true);
    open8();
}

// ---- step 8: free play up to the first level-up -----------------------------

void THomeScene::open8() {
    playHomeBGM();
    entry8();
}

void THomeScene::entry8() {
    // FINISHED serves here as a count: the largest int32_t, in practice old men without end.
    entryOldboys(FINISHED);
    setRunning();
    listen(event::LEVELUP_FINISH, &THomeScene::onLevelupFinish8);
}

void THomeScene::onLevelupFinish8(eng::EventCustom*) {
    unlisten(event::LEVELUP_FINISH);
    close8();
}

void THomeScene::close8() {
    // Two checkpoints follow each other at once, 8 here and FINISHED in close9, and the observer
    // hears both.
    save(8, true);
    close9();
}

void THomeScene::close9() {
    // Saved before the swap, so that the next launch no longer finds an unfinished step.
    save(FINISHED, true);
    swapAppScene(app::SCENE_HOME);
}

void THomeScene::registerId() {
    SceneFactory::add<THomeScene>(app::SCENE_TUTORIAL_HOME);
}

}  // namespace mirel::scene::home
