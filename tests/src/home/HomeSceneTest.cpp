/*
 * Drives a running home scene through its events and checks the effects on the saved game, the
 * visible screen and the recorded platform calls. A test usually prepares the save data, calls
 * start, clears the records and then dispatches events. Item, purchase and review handlers act
 * during the dispatch, whereas a change of screen is only noted there and carried out on the next
 * frame. The street stays alive under the other screens, so tests can inspect it at any time after
 * the start.
 */
#include "PlayFixture.h"
#include "app/App.h"
#include "app/Settings.h"
#include "app/svd/SvdTypes.h"
#include "data/DataManager.h"
#include "home/HomeEvents.h"
#include "home/HomeScene.h"
#include "home/Navigator.h"
#include "home/sub/HomeSubScene.h"
#include "platform/Alert.h"
#include "script/EndingScene.h"
#include "script/GSPlayer.h"
#include "startup/TitleScene.h"
#include "street/LevelupTelop.h"
#include "street/PopupTimer.h"
#include "street/StreetScene.h"
#include "street/ZOldboy.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/Dialogs.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using mirel::scene::home::HomeScene;
using mirel::scene::home::SceneTag;
using mirel::scene::home::sub::EndingScene;
using mirel::scene::home::sub::StreetScene;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using State = HomeScene::HomeState;
namespace event = mirel::event;

class HomeSceneTest : public test::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // A fresh, low-level girl keeps level-ups out of tests that do not ask for them, and her
        // level 1 is what appears as "LVL.1" in the analytics.
        MirelState* girl = svd().getGirlState();
        girl->look = 1;
        girl->level = 1;
        girl->nextExp = 15;
        // Leaves the review prompt enabled; a test that wants it off must set this after SetUp.
        app::App::m_Instance->m_NoReview = 0;
    }

    // Save data that the scene should see at its start has to be written before this call.
    HomeScene* start() { return home = runHome(); }

    // Needs start to have run. The cast gives null if the scene holds something other than a
    // street, hence the null check in the first test.
    [[nodiscard]] StreetScene* street() const { return dynamic_cast<StreetScene*>(home->getStreetScene()); }

    static const DTrap* trap(int id) { return DataManager::getInstance()->fetchTrap(id); }
    // The event carries a mutable pointer, so the const of the master data is cast away. An id
    // without a trap would send null.
    static void use(int id) { dispatch(event::ITEM_USE, const_cast<DTrap*>(trap(id))); }
    static void buy(int id, int count) {
        // Lives on the stack, which works because the handlers run before dispatch returns.
        event::ItemBuyPayload order{id, count};
        dispatch(event::ITEM_BUY, &order);
    }

    HomeScene* home = nullptr;
};

TEST_F(HomeSceneTest, StartsOnTheStreetWithSavingOnAndFadesIn) {
    // Switched off first so that the check below proves the start turns it on.
    svd().m_CommitEnabled = false;
    ASSERT_NE(start(), nullptr);
    EXPECT_TRUE(svd().m_CommitEnabled);
    EXPECT_EQ(home->getState(), State::Running);
    ASSERT_NE(street(), nullptr);
    EXPECT_TRUE(street()->isVisible());
    EXPECT_EQ(home->getCurrentScene(), nullptr);
    ASSERT_NE(home->getNavigator(), nullptr);
    EXPECT_EQ(home->getNavigator()->getLocalZOrder(), 1);
    EXPECT_THAT(screens(), ElementsAre("sendScreen(\"おじさん\")"));
    EXPECT_EQ(adRequests("interstitial"), 1);
    EXPECT_EQ(eng::AudioEngine::getInstance().currentMusic(), "sound/mainthema.mp3");
}

TEST_F(HomeSceneTest, SwapsHappenAtTheNextFrameAndTheStreetRunsOnWhileHidden) {
    ASSERT_NE(start(), nullptr);
    clearRecords();
    dispatch(event::CALL_ENDING);
    EXPECT_EQ(home->getState(), State::SwapPending);
    // Until the frame runs, the request is only pending and no new screen has been made.
    EXPECT_EQ(home->getCurrentScene(), nullptr);
    frame();
    EXPECT_EQ(home->getState(), State::Running);
    ASSERT_NE(dynamic_cast<EndingScene*>(home->getCurrentScene()), nullptr);
    EXPECT_FALSE(street()->isVisible());
    EXPECT_THAT(screens(), ElementsAre("sendScreen(\"エンディング\")"));
    EXPECT_EQ(adRequests("interstitial"), 0);  // none before the ending

    // The hidden street still counts towards arrivals.
    svd().m_Data.entryTimer = 8.99f;
    frame();
    EXPECT_NE(svd().m_Data.oldboys[0].status, OldboyStatus::FREE);

    // The same screen again changes nothing; the street comes back and reports itself.
    dispatch(event::CALL_ENDING);
    frame();
    // Still the single report from the first opening, so a repeated request did not rebuild the
    // screen.
    EXPECT_EQ(screens().size(), 1u);
    dispatch(event::CALL_STREET);
    frame();
    EXPECT_EQ(home->getCurrentScene(), nullptr);
    EXPECT_TRUE(street()->isVisible());
    EXPECT_THAT(screens(), ElementsAre("sendScreen(\"エンディング\")", "sendScreen(\"おじさん\")"));
    // Going back to the street does ask for an interstitial, unlike going to the ending.
    EXPECT_EQ(adRequests("interstitial"), 1);
    dispatch(event::CALL_STREET);
    frame();
    // The street was already showing, so the repeated request is not reported again.
    EXPECT_EQ(screens().size(), 2u);
}

TEST_F(HomeSceneTest, EveryScreenEventAsksForItsTagAndTheLaterOfTwoWins) {
    ASSERT_NE(start(), nullptr);
    const struct {
        const char* name;
        SceneTag tag;
    } cases[] = {
        {event::CALL_STREET, SceneTag::Street},
        {event::CALL_ITEM, SceneTag::Item},
        {event::CALL_ITEM2, SceneTag::ItemForTrap},
        {event::CALL_BOOK_GIRL, SceneTag::BookGirl},
        {event::CALL_BOOK_OLDBOY, SceneTag::BookOldboy},
        {event::CALL_BOOK_ZOMBIE, SceneTag::BookZombie},
        {event::CALL_STORY, SceneTag::Story},
        {event::CALL_SHARE, SceneTag::Share},
        {event::CALL_MENU, SceneTag::Menu},
        {event::CALL_CONFIG, SceneTag::Config},
        {event::CALL_HELP, SceneTag::Help},
        {event::CALL_POLICY, SceneTag::Policy},
        {event::CALL_COMMERCIAL, SceneTag::Commercial},
        {event::CALL_ENDING, SceneTag::Ending},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Also drops what the previous round's return to the street recorded, so the counts below
        // belong to this case alone.
        clearRecords();
        // Asked for first in each round so that the case's own event has something to replace
        // before the frame.
        dispatch(event::CALL_ENDING);
        dispatch(c.name);
        EXPECT_EQ(home->getState(), State::SwapPending);
        // Only the latest tag is kept; the ending requested a moment earlier is forgotten, not
        // queued.
        EXPECT_EQ(home->getPendingTag(), c.tag);
        frame();
        EXPECT_EQ(home->getState(), State::Running);
        EXPECT_EQ(street()->isVisible(), c.tag == SceneTag::Street);
        // No interstitial before the menu or the ending, nor when the street stays as it is.
        const bool quiet = c.tag == SceneTag::Menu || c.tag == SceneTag::Ending || c.tag == SceneTag::Street;
        EXPECT_EQ(adRequests("interstitial"), quiet ? 0 : 1);
        // Puts the street back so that each case starts from the same screen.
        dispatch(event::CALL_STREET);
        frame();
    }
}

TEST_F(HomeSceneTest, TheOtherEventsReachTheirHandlers) {
    ASSERT_NE(start(), nullptr);
    clearRecords();

    dispatch(event::CALL_RECOMMEND);
    EXPECT_EQ(adRequests("offer wall"), 1);

    dispatch(event::CALL_APPSTORE1);
    EXPECT_THAT(analyticsEvents(), ElementsAre("sendEvent(\"" + std::string(app::Settings::kOtherTitleName) +
                                               "\", \"開く\", \"\", 0)"));
    EXPECT_THAT(eng::Dialogs::getInstance().openedUrls(), ElementsAre(app::Settings::kOtherTitleStoreUrl));

    // Gives the navigator a new total to show and also pays for the purchase further down.
    svd().getTrapRecord(ITEM_POINTS)->stock = 500;
    dispatch(event::UPDATE_NAVIGATOR);
    // Being scheduled means the navigator has taken up the change and will work on it over the
    // coming frames.
    EXPECT_TRUE(home->getNavigator()->isScheduled());

    buy(1, 2);
    EXPECT_EQ(svd().getTrapRecord(1)->stock, 2);

    // Depends on the purchase just made, which put two of trap 1 in stock.
    use(1);
    EXPECT_EQ(svd().getSettingTrap(), 1);

    dispatch(event::CALL_REVIEW);
    // Looks for the prompt among the alerts instead of expecting it alone, because using a trap
    // can raise an alert of its own.
    EXPECT_THAT(callsOf("showAlert"), Contains(::testing::HasSubstr("楽しいと思ったらレビューしてください")));
}

TEST_F(HomeSceneTest, ReviewPromptAnswers) {
    struct Case {
        const char* name;
        bool noReview;
        bool reviewed;
        bool yes;
        bool asked;
        int reviewCount;
    } cases[] = {
        {"yes", false, false, true, true, 1},
        {"not now", false, false, false, true, 0},
        {"switched off", true, false, true, false, 0},
        {"reviewed before", false, true, true, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a whole new fixture. The first pass undoes the framework's own SetUp, and
        // the framework's TearDown closes the last one.
        TearDown();
        SetUp();
        // Set after SetUp, which clears the flag, and before the scene starts.
        app::App::m_Instance->m_NoReview = c.noReview;
        svd().m_Data.reviewCount = c.reviewed ? 1 : 0;
        ASSERT_NE(start(), nullptr);
        clearRecords();
        dispatch(event::CALL_REVIEW);
        // The prompt appears only when it is not switched off and no review is counted yet;
        // otherwise the event passes without an alert.
        ASSERT_EQ(callsOf("showAlert").size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_THAT(callsOf("showAlert"),
                        ElementsAre("showAlert(\"\", \"楽しいと思ったらレビューしてください\", "
                                    "\"レビューする！\", \"今はしない\")"));
            if (c.yes)
                Alert::nativeOnClickAlertPositive();
            else
                Alert::nativeOnClickAlertNegative();
        }
        // Saying yes raises the count from 0 to 1, which also stops later prompts. Saying no
        // leaves it at 0, so the question can come again.
        EXPECT_EQ(svd().m_Data.reviewCount, c.reviewCount);
        EXPECT_EQ(svd().isReviewed(), c.reviewCount > 0);
        if (c.asked && c.yes) {
            EXPECT_THAT(eng::Dialogs::getInstance().openedUrls(), ElementsAre(app::Settings::kStoreUrl));
            EXPECT_EQ(eng::Dialogs::getInstance().history().back().request.title,
                      "レビューありがとうございました！");
            EXPECT_THAT(analyticsEvents(), Contains("sendEvent(\"レビュー\", \"ＯＫ\", \"LVL.1\", 1)"));
        }
        if (c.asked && !c.yes) {
            EXPECT_THAT(analyticsEvents(), Contains("sendEvent(\"レビュー\", \"キャンセル\", \"LVL.1\", 1)"));
        }
    }
}

// Three pieces cost 600: a purse of 500 is refused whole instead of buying two, and 600 is emptied
// to exactly 0. A count of -2 must be refused, as its price of -400 would otherwise add points.
TEST_F(HomeSceneTest, BuyingTakesThePriceOnlyWhenThePurseHoldsIt) {
    // Trap 3 costs 200 a piece.
    struct Case {
        const char* name;
        int id;
        int count;
        int points;
        int pointsAfter;
        int stockAfter;
    } cases[] = {
        {"too few points", 3, 3, 500, 500, 0},
        {"just enough", 3, 3, 600, 0, 3},
        {"an unknown trap", 42, 1, 600, 600, 0},
        {"a count below one", 3, -2, 600, 600, 0},
    };
    ASSERT_NE(start(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene is started once for all cases, so purse, stock and counters are reset here by
        // hand.
        svd().getTrapRecord(ITEM_POINTS)->stock = c.points;
        svd().getTrapRecord(ITEM_POINTS)->used = 0;
        svd().getTrapRecord(3)->stock = 0;
        svd().getTrapRecord(3)->bought = 0;
        clearRecords();
        buy(c.id, c.count);
        EXPECT_EQ(svd().getTrapRecord(ITEM_POINTS)->stock, c.pointsAfter);
        // Points are kept as an item like the others, so spending them shows up as use of that
        // item.
        EXPECT_EQ(svd().getTrapRecord(ITEM_POINTS)->used, c.points - c.pointsAfter);
        EXPECT_EQ(svd().getTrapRecord(3)->stock, c.stockAfter);
        EXPECT_EQ(svd().getTrapRecord(3)->bought, c.stockAfter);
        // A filled stock stands for a completed purchase; a refused one must send no update and
        // leave no analytics entry.
        const int events = c.stockAfter > 0 ? 1 : 0;
        EXPECT_EQ(sent(event::UPDATE_ITEM), events);
        EXPECT_EQ(sent(event::UPDATE_NAVIGATOR), events);
        if (events) {
            EXPECT_THAT(analyticsEvents(),
                        ElementsAre("sendEvent(\"行動\", \"アイテム購入\", \"将棋盤\", 3)"));
        }
    }
}

TEST_F(HomeSceneTest, PowderTurnsEveryCrouchingOldManAndSkipsTheNextInterstitial) {
    const eng::TimeValue now = eng::Clock::now();
    for (int i : {0, 1}) {
        ZOldboyState& s = svd().m_Data.oldboys[i];
        s.status = OldboyStatus::CROUCH;
        s.oldboyId = s.zombieId = 1;
        s.startTime = {static_cast<int32_t>(now.sec), 0};
        // Ten minutes ahead, so neither man can finish by himself during the test and any change
        // comes from the powder.
        s.endTime = {static_cast<int32_t>(now.sec + 600), 0};
        s.x = 300.f + 300 * i;
        s.y = -900;
    }
    // A copy of the first man that differs only in status, to show that the powder goes by status.
    svd().m_Data.oldboys[2] = svd().m_Data.oldboys[0];
    svd().m_Data.oldboys[2].status = OldboyStatus::NORMAL;
    svd().getTrapRecord(ITEM_POWDER)->stock = 1;
    ASSERT_NE(start(), nullptr);
    // The powder is used from another screen, so the return to the street is there to be tested as
    // well.
    dispatch(event::CALL_ENDING);
    frame();
    clearRecords();

    use(ITEM_POWDER);
    // Read again because starting the scene and running a frame may have moved the clock since the
    // first reading.
    const eng::TimeValue used = eng::Clock::now();
    for (int i : {0, 1}) {
        const ZOldboyState& s = svd().m_Data.oldboys[i];
        // The saved status changes at once, while the end time is pulled in from ten minutes to
        // 1.1 seconds so that the visible change still has time to play.
        EXPECT_EQ(s.status, OldboyStatus::ZOMBIE);
        const double at = s.endTime.sec + s.endTime.usec / 1e6;
        EXPECT_NEAR(at - (used.sec + used.usec / 1e6), 1.1, 1e-5);
    }
    EXPECT_EQ(svd().m_Data.oldboys[2].status, OldboyStatus::NORMAL);
    EXPECT_EQ(svd().getTrapRecord(ITEM_POWDER)->stock, 0);
    EXPECT_EQ(svd().getTrapRecord(ITEM_POWDER)->used, 1);
    // The powder is spent immediately and does not take the place of a set trap.
    EXPECT_EQ(svd().getSettingTrap(), 0);
    EXPECT_EQ(sent(event::ITEM_USE_TRAP), 1);
    // Their balloons go at once; the countdowns finish the turn.
    EXPECT_FALSE(street()->getOldboy(0)->getTimer()->isVisible());

    frame();  // the swap back to the street, without an interstitial
    EXPECT_TRUE(street()->isVisible());
    EXPECT_EQ(adRequests("interstitial"), 0);
    // The skip covers one swap only and is cleared by it, so later swaps ask for interstitials
    // again.
    EXPECT_FALSE(home->isSkipInterstitial());
    // About 137 frames, or 2.3 seconds, which is well past the 1.1-second end times.
    frames(2.2 * 60 + 5);
    EXPECT_TRUE(street()->getOldboy(0)->isZombie());
    EXPECT_EQ(sent(event::ITEM_USE_CLOSE), 1);  // the pink screen has gone
}

TEST_F(HomeSceneTest, TheHoihoiAndATrapGoToWorkOnTheStreet) {
    svd().getTrapRecord(ITEM_HOIHOI)->stock = 1;
    svd().getTrapRecord(2)->stock = 1;
    ASSERT_NE(start(), nullptr);
    clearRecords();
    eng::Node* ground = street()->getChildByTag(StreetScene::TAG_GROUND);

    use(ITEM_HOIHOI);
    const int64_t now = eng::Clock::now().sec;
    // The item works from now for the duration given in its master data, and the end is kept in
    // the save record.
    EXPECT_EQ(svd().getTrapRecord(ITEM_HOIHOI)->endTime.sec, now + trap(ITEM_HOIHOI)->duration);
    EXPECT_EQ(svd().getTrapRecord(ITEM_HOIHOI)->stock, 0);
    // The hoihoi runs beside the trap and leaves the trap setting empty, so both can be active
    // together.
    EXPECT_EQ(svd().getSettingTrap(), 0);
    EXPECT_TRUE(ground->getChildByTag(StreetScene::TAG_HOIHOI)->isVisible());
    EXPECT_THAT(callsOf("showAlert"),
                ElementsAre("showAlert(\"\", \"おっさんホイホイを\n設置しました\", \"OK\", null)"));
    Alert::nativeOnClickAlertPositive();
    // The closing event waits for the player's answer to the alert; it is not sent when the item
    // is used.
    EXPECT_EQ(sent(event::ITEM_USE_CLOSE), 1);

    use(2);
    EXPECT_EQ(svd().getSettingTrap(), 2);
    EXPECT_TRUE(ground->getChildByTag(StreetScene::TAG_TRAP)->isVisible());
    EXPECT_THAT(analyticsEvents(), Contains("sendEvent(\"行動\", \"アイテム使用\", \"焼き鳥\", 1)"));

    // Anything else changes nothing.
    DTrap unknown;
    // An id outside the trap range, followed by a null payload: both must pass without effect.
    unknown.id = -3;
    dispatch(event::ITEM_USE, &unknown);
    dispatch(event::ITEM_USE, nullptr);
    // One from the hoihoi and one from trap 2, so the two bad requests added nothing.
    EXPECT_EQ(sent(event::ITEM_USE_TRAP), 2);
}

// The first and the last trap of the id range are set like any other.
TEST_F(HomeSceneTest, TrapsAtEitherEndOfTheIdRangeAreSet) {
    // The count is itself a valid id, because ids start at 1; a range check that stops below it
    // would lose the last trap.
    ASSERT_NE(trap(app::svd::TRAP_COUNT), nullptr);
    svd().getTrapRecord(1)->stock = 1;
    // Two in stock, so that taking one (2 to 1) can be told from emptying the record; trap 1
    // covers the step from 1 to 0.
    svd().getTrapRecord(app::svd::TRAP_COUNT)->stock = 2;
    ASSERT_NE(start(), nullptr);
    clearRecords();
    int sets = 0;
    for (const int id : {app::svd::TRAP_COUNT, 1}) {
        SCOPED_TRACE(id);
        const int stock = svd().getTrapRecord(id)->stock;
        use(id);
        EXPECT_EQ(svd().getSettingTrap(), id);
        EXPECT_EQ(svd().getTrapRecord(id)->stock, stock - 1);
        EXPECT_EQ(svd().getTrapRecord(id)->endTime.sec, eng::Clock::now().sec + trap(id)->duration);
        // Compares with a running total, since the records are not cleared between the two traps.
        EXPECT_EQ(sent(event::ITEM_USE_TRAP), ++sets);
        // Answers the alert raised by this use before the next trap is set.
        Alert::nativeOnClickAlertPositive();
    }
}

TEST_F(HomeSceneTest, TheClearPlaysTheEndingAndTheStreetThenClosesTheSequence) {
    app::App::m_Instance->m_NoReview = 0;
    // Points into the live save data, so the checks at the end see what the game has changed
    // since.
    MirelState* girl = svd().getGirlState();
    girl->level = 12;
    girl->look = 3;
    // One point short of the 2200 needed, so a single pick is enough to complete the level.
    girl->exp = 2199;
    girl->nextExp = 2200;
    ZOldboyState& zombie = svd().m_Data.oldboys[0];
    zombie.status = OldboyStatus::ZOMBIE;
    zombie.oldboyId = zombie.zombieId = 1;
    zombie.x = 600;
    zombie.y = -900;
    // Marks this zombie as picked once already, so the pick below is not a first one.
    svd().m_Data.zombieRecords[1].picked = 1;
    ASSERT_NE(start(), nullptr);
    clearRecords();

    street()->picking(street()->getOldboy(0));
    frame();
    ASSERT_TRUE(LevelupTelop::isRunningInstance());
    // The level-up display is closed by hand, as no player is there to dismiss it, and the
    // sequence goes on from there.
    LevelupTelop::getInstance()->close();
    bool ended = false;
    // Runs frame by frame for at most a minute of game time and stops at the first dialog, so a
    // sequence that gets stuck fails at the assertion below instead of hanging.
    for (int n = 0; n < 60 * 60 && !ended; ++n) {  // the prime minister walks in first
        frame();
        // A script would wait for someone to read it, so each one is stopped as soon as it plays.
        if (GSPlayer::getInstance()->isPlaying()) GSPlayer::getInstance()->stop();  // no reader here
        ended = eng::Dialogs::getInstance().history().size() == 1;
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(eng::Dialogs::getInstance().history().back().request.message, StreetScene::CLEAR_MESSAGE);
    EXPECT_THAT(screens(), ElementsAre("sendScreen(\"エンディング\")", "sendScreen(\"おじさん\")"));
    EXPECT_EQ(sent(event::CALL_ENDING), 1);
    EXPECT_EQ(sent(event::CALL_STREET), 1);
    // One dialog at a time: the review prompt follows the clear message once it is answered.
    EXPECT_EQ(sent(event::CALL_REVIEW), 0);
    EXPECT_THAT(callsOf("showAlert"), IsEmpty());
    // Answering with button 0 releases the next step; the review request is sent from that answer.
    ASSERT_TRUE(eng::Dialogs::getInstance().answer(eng::Dialogs::getInstance().history().back().id, 0));
    EXPECT_EQ(sent(event::CALL_REVIEW), 1);
    EXPECT_THAT(callsOf("showAlert"), ElementsAre(HasSubstr("楽しいと思ったらレビューしてください")));
    EXPECT_EQ(home->getCurrentScene(), nullptr);
    EXPECT_TRUE(street()->isVisible());
    // The level-up sequence has to come back to rest, or the street would still count as being in
    // the middle of it.
    EXPECT_EQ(street()->getStep(), mirel::scene::home::sub::LevelupStep::IDLE);
    EXPECT_EQ(girl->look, 1);  // the ending showed the last look without keeping it
    EXPECT_EQ(girl->clearCount, 1);
}

TEST_F(HomeSceneTest, TheBackKeyOffersToQuitOnlyWhileRunning) {
    ASSERT_NE(start(), nullptr);
    dispatch(event::CALL_ENDING);  // a swap pending: ignored
    // The swap has not been carried out yet, so the key press is dropped and not remembered for
    // later.
    backKey();
    EXPECT_THAT(callsOf("showAlert"), IsEmpty());

    frame();
    backKey();
    ASSERT_THAT(callsOf("showAlert"),
                ElementsAre("showAlert(\"\", \"ゲームを終了しますか？\", \"はい\", \"いいえ\")"));
    Alert::nativeOnClickAlertNegative();
    // Declining leaves the game as it was, and a further key press can ask again.
    EXPECT_EQ(home->getState(), State::Running);
    EXPECT_FALSE(eng::Director::getInstance().isEnded());

    backKey();
    Alert::nativeOnClickAlertPositive();
    // Accepting leaves the running state as well as ending the director, so further back keys no
    // longer meet the condition for the question.
    EXPECT_EQ(home->getState(), State::Idle);
    EXPECT_TRUE(eng::Director::getInstance().isEnded());
}

TEST_F(HomeSceneTest, AScriptWaitsForItsDelayThenRunsItsCallback) {
    ASSERT_NE(start(), nullptr);
    int called = 0;
    home->playScript(
        "no_such_script", [&] { ++called; }, 0.5f);
    EXPECT_EQ(home->getState(), State::ScriptWait);
    frames(20);
    EXPECT_EQ(called, 0);
    frames(15);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(home->getState(), State::Idle);
}

TEST_F(HomeSceneTest, ABookOpensOnPicturesDecodedAheadAndLetsThemGoWhenItCloses) {
    ASSERT_NE(start(), nullptr);
    auto& textures = eng::TextureCache::getInstance();
    const struct {
        const char* event;
        std::vector<std::string> pictures;
        const char* frame;  // one of the book's own
    } books[] = {
        {event::CALL_BOOK_OLDBOY,
         {"img/dic/dic_oldboy_bg.png", "img/dic/dic_oldboy.png"},
         "dic_oldboy_01.png"},
        {event::CALL_BOOK_ZOMBIE, {"img/dic/dic_zombie_bg.png"}, "dig_zombie_bg1.png"},
    };
    for (const auto& book : books) {
        // The second opening shows that pictures released by the first closing are loaded again
        // and not assumed to be present.
        for (int opening = 1; opening <= 2; ++opening) {
            SCOPED_TRACE(std::string(book.event) + " opening " + std::to_string(opening));
            dispatch(book.event);
            // Decoded on the loader and cached before the book is made.
            textures.waitForAsyncLoads();
            // Waiting finishes the decoding, but the results are handed over through the
            // main-thread queue, so it must be drained before the cache is checked.
            eng::MainThreadQueue::getInstance().drain();
            EXPECT_EQ(home->getCurrentScene(), nullptr);
            for (const std::string& picture : book.pictures)
                EXPECT_NE(textures.getTextureForKey(picture), nullptr);
            // The pictures are already cached, so this frame only has to build the book and
            // register its sprite frames.
            frame();
            ASSERT_NE(home->getCurrentScene(), nullptr);
            EXPECT_NE(eng::SpriteFrameCache::getInstance().getSpriteFrameByName(book.frame), nullptr);

            dispatch(event::CALL_STREET);
            frame();
            EXPECT_TRUE(street()->isVisible());
            for (const std::string& picture : book.pictures)
                EXPECT_EQ(textures.getTextureForKey(picture), nullptr);
            // The frames must go together with the textures, since a frame left in the cache would
            // refer to a picture that has been released.
            EXPECT_EQ(eng::SpriteFrameCache::getInstance().getSpriteFrameByName(book.frame), nullptr);
        }
    }
    // The street's own pictures stay.
    EXPECT_NE(textures.getTextureForKey("img/bg/bg_01.png"), nullptr);
}

TEST_F(HomeSceneTest, LeavingFadesOutThenSwitchesScene) {
    ASSERT_NE(start(), nullptr);
    home->swapAppScene(app::SCENE_TITLE);
    EXPECT_EQ(home->getState(), State::Leaving);
    // One frame more than half a second, enough for the fade to finish and the director to switch.
    frames(31);
    // Asks the director rather than the home scene, which has been replaced by now. The new screen
    // is the only child of the running scene.
    const auto& hosted = eng::Director::getInstance().getRunningScene()->getChildren();
    ASSERT_EQ(hosted.size(), 1u);
    EXPECT_NE(dynamic_cast<mirel::scene::title::TitleScene*>(hosted.front()), nullptr);
}

}  // namespace
