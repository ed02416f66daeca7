#include "PlayFixture.h"
#include "app/App.h"
#include "data/DataManager.h"
#include "framework/frm/SceneFrame.h"
#include "home/HomeEvents.h"
#include "home/Navigator.h"
#include "home/sub/HomeSubScene.h"
#include "home/sub/TrapDetail.h"
#include "home/sub/TrapListItem.h"
#include "platform/Alert.h"
#include "script/GSPlayer.h"
#include "startup/Arrow.h"
#include "startup/THomeScene.h"
#include "startup/TutorItemScene.h"
#include "startup/TutorStreetScene.h"
#include "street/Mirel.h"
#include "street/ZOldboy.h"

#include "engine/base/RefPtr.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/ui/ListView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

using mirel::scene::home::HomeScene;
using mirel::scene::home::SceneTag;
using mirel::scene::home::THomeScene;
using mirel::scene::home::sub::HomeSubScene;
using mirel::scene::home::sub::TutorItemScene;
using mirel::scene::home::sub::TutorStreetScene;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using State = HomeScene::HomeState;
namespace event = mirel::event;

constexpr int32_t kFinished = THomeScene::FINISHED;
// Trap id used in the purchase and placement. The stock that goes with it in these tests is
// written to record -4, not to record 2.
constexpr int kLessonTrap = 2;

class TutorialTest : public test::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        app::App::m_Instance->m_NoReview = 1;
        // The counts the tutorial asks its street for.
        eng::EventDispatcher::setCustomEventObserver([this](const eng::EventCustom& e) {
            // The event may come without a count, as one street test sends it. The number is
            // copied at once because it belongs to the sender.
            if (e.getEventName() == event::ENTRY_OLDBOY && e.getUserData())
                entries.push_back(*static_cast<const int32_t*>(e.getUserData()));
        });
    }

    void TearDown() override {
        // The player outlives the test, so a script left running would be taken by the next test
        // for its own.
        if (GSPlayer::getInstance()->isPlaying()) GSPlayer::getInstance()->stop();
        PlayFixture::TearDown();
    }

    // The stored game as a restart would find it.
    static app::svd::SvdData stored() {
        // A second save object loads from storage, so reading it neither sees nor disturbs unsaved
        // changes in svd().
        app::svd::AppSvd fresh;
        (void)fresh.Load();
        return fresh.m_Data;
    }

    // The tutorial home scene started on `step`, stored as a checkpoint leaves it, faded in.
    THomeScene* start(int32_t step) {
        svd().setTutorial(step);
        svd().m_CommitEnabled = true;
        svd().Commit();
        // As a scene switch does: the last scene's listeners and views (its fade among them) go
        // before the next scene is built, so each start begins on a fresh scene.
        if (auto* last = dynamic_cast<ruk::frm::SceneFrame*>(runningLayer())) last->TerminateFrame();
        home = THomeScene::create();
        if (!home) return nullptr;
        app::App* application = app::App::m_Instance;
        if (application->m_Scene) {
            application->ReplaceScene(home);
        } else {
            application->Run(home);
        }
        frames(32);
        return home;
    }

    // The application scene on show.
    static eng::Node* runningLayer() {
        eng::Scene* scene = eng::Director::getInstance().getRunningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    }
    // Whether the tutorial has handed over to the normal home scene within `limit` frames.
    bool handedOver(int limit) {
        for (int n = 0; n < limit; ++n) {
            eng::Node* layer = runningLayer();
            // THomeScene is itself a HomeScene, so the second cast is what tells the normal scene
            // from the tutorial. The check comes before each frame, so a handover in the very last
            // frame is not counted.
            if (dynamic_cast<HomeScene*>(layer) && !dynamic_cast<THomeScene*>(layer)) return true;
            frame();
        }
        return false;
    }

    // Waits for the next script, checks its name and ends it as a reader's taps would.
    void endScript(const std::string& name) {
        GSPlayer* player = GSPlayer::getInstance();
        for (int n = 0; n < 120 && !player->isPlaying(); ++n) frame();
        // A fatal failure leaves only this helper, not the test that called it; a caller whose
        // later steps depend on it must ask HasFatalFailure().
        ASSERT_TRUE(player->isPlaying()) << "no script started, waiting for " << name;
        EXPECT_EQ(player->getScriptName(), name);
        // After the stop, one more frame lets the scene notice the end and take its next step.
        player->stop();
        frame();
    }

    // The first script that starts within `limit` frames, or "".
    std::string nextScript(int limit = 60) {
        GSPlayer* player = GSPlayer::getInstance();
        // The script is left playing, so the caller has to stop it before it waits for another.
        for (int n = 0; n < limit && !player->isPlaying(); ++n) frame();
        return player->isPlaying() ? player->getScriptName() : "";
    }

    [[nodiscard]] TutorStreetScene* street() const {
        return dynamic_cast<TutorStreetScene*>(home->getStreetScene());
    }

    // The node the arrow stands on, if it shows.
    static eng::Node* arrowTarget() {
        // getInstance() makes an arrow when there is none, so hasInstance() is asked first to keep
        // this query from creating one.
        if (!Arrow::hasInstance() || !Arrow::getInstance()->isVisible()) return nullptr;
        // The arrow is attached to the node it marks, so its parent is the target.
        return Arrow::getInstance()->getParent();
    }
    static std::string arrowTargetName() {
        // An empty answer means either that no arrow shows or that its target has no name;
        // arrowTarget() tells the two apart.
        eng::Node* target = arrowTarget();
        return target ? target->getName() : "";
    }

    // Which of the navigator's screen buttons take taps.
    [[nodiscard]] std::vector<int> enabledNavigatorButtons() const {
        std::vector<int> out;
        eng::Node* menu = home->getNavigator()->getChildByTag(Navigator::TAG_MAIN_MENU);
        // Runs through the tags as consecutive numbers, so the result is in tag order and can be
        // compared with ElementsAre. A missing menu gives the same empty list as a menu with every
        // button off.
        for (int tag = Navigator::TAG_STREET; tag <= Navigator::TAG_MENU; ++tag) {
            auto* button = menu ? dynamic_cast<eng::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
            if (button && button->isEnabled()) out.push_back(tag);
        }
        return out;
    }

    // Event data is passed as a pointer to non-const, hence the cast on the trap from the data
    // tables.
    static DTrap* trap(int id) { return const_cast<DTrap*>(DataManager::getInstance()->fetchTrap(id)); }

    // Points to the scene of the latest start(), also when that is null; an earlier scene is no
    // longer reachable through it.
    THomeScene* home = nullptr;
    std::vector<int32_t> entries;
};

// The whole chain from a new game: each row is what the player does (or a script ending),
// and what storage holds afterwards. Between checkpoints nothing reaches storage.
TEST_F(TutorialTest, TheStepChainStoresEachCheckpointAndNothingBetween) {
    ASSERT_NE(start(0), nullptr);
    EXPECT_FALSE(svd().m_CommitEnabled);
    EXPECT_THAT(enabledNavigatorButtons(), IsEmpty());
    svd().getTrapRecord(ITEM_POINTS)->stock = 0;

    event::ItemBuyPayload order{kLessonTrap, 1};
    // `arrow`: the name of what the arrow stands on afterwards ("" hidden), where it matters.
    const struct Row {
        const char* what;
        std::function<void()> act;
        int32_t stored;
        const char* arrow;
    } rows[] = {
        {"the prologue ends", [&] { endScript("prologue"); }, 0, nullptr},
        {"tutor0 ends", [&] { endScript("tutor0"); }, 0, "oldboy"},
        {"the old man's window closes", [&] { dispatch(event::CLOSE_OLDBOY_DETAIL); }, 1, ""},
        {"tutor1 ends", [&] { endScript("tutor1"); }, 1, "oldboy"},
        {"the zombie's window closes", [&] { dispatch(event::CLOSE_ZOMBIE_DETAIL); }, 1, ""},
        {"tutor2 ends", [&] { endScript("tutor2"); }, 2, nullptr},
        {"a kick", [&] { dispatch(event::KICKED_ZOMBIE); }, 2, nullptr},
        {"the second kick", [&] { dispatch(event::KICKED_ZOMBIE); }, 3, nullptr},
        {"a kick", [&] { dispatch(event::KICKED_ZOMBIE); }, 3, nullptr},
        {"the second kick", [&] { dispatch(event::KICKED_ZOMBIE); }, 3, nullptr},
        {"tutor3 ends", [&] { endScript("tutor3"); }, 3, "btnItem"},
        {"the item button", [&] { dispatch(event::CALL_ITEM); }, 3, "btnBuy"},
        {"tutor4 ends", [&] { endScript("tutor4"); }, 3, "btnBuy"},
        {"a purchase the purse cannot pay: the step stays", [&] { dispatch(event::ITEM_BUY, &order); }, 3,
         "btnBuy"},
        {"the trap bought",
         [&] {
             svd().getTrapRecord(ITEM_POINTS)->stock = 65;
             dispatch(event::ITEM_BUY, &order);
         },
         3, "btnUse"},
        {"the trap used", [&] { dispatch(event::ITEM_USE, trap(kLessonTrap)); }, 3, ""},
        {"the placement answered", [&] { Alert::nativeOnClickAlertPositive(); }, 3, nullptr},
        {"tutor5 ends", [&] { endScript("tutor5"); }, 5, "oldboy"},
        {"the lesson's old man crouches", [&] { dispatch(event::CROUCH_OLDBOY); }, 5, nullptr},
        {"tutor9 ends", [&] { endScript("tutor9"); }, 5, "btnItem"},
        {"the item button", [&] { dispatch(event::CALL_ITEM); }, 5, "btnUse"},
        {"tutor10 ends", [&] { endScript("tutor10"); }, 5, nullptr},
        {"the powder used", [&] { dispatch(event::ITEM_USE, trap(ITEM_POWDER)); }, 5, nullptr},
        {"the powder screen runs out", [&] { frames(150); }, 5, nullptr},
        {"tutor11 ends", [&] { endScript("tutor11"); }, 6, nullptr},
        {"the share message answered", [&] { Alert::nativeOnClickAlertPositive(); }, 7, nullptr},
        {"the first level-up closes", [&] { dispatch(event::LEVELUP_FINISH); }, kFinished, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const app::svd::SvdData before = stored();
        row.act();
        frame();
        const app::svd::SvdData after = stored();
        EXPECT_EQ(after.tutorial, row.stored);
        if (row.arrow) {
            EXPECT_EQ(arrowTargetName(), row.arrow);
        }
        // Kicks, purchases and uses reach storage only with the next checkpoint.
        if (after.tutorial == before.tutorial) {
            EXPECT_EQ(after.header.saveCount, before.header.saveCount);
        }
        if (HasFatalFailure()) return;
    }
    EXPECT_THAT(entries, ElementsAre(1, 2, 2, 1, kFinished));
    EXPECT_EQ(home->getState(), State::Leaving);
    ASSERT_TRUE(handedOver(60));
    EXPECT_FALSE(Arrow::hasInstance());
    EXPECT_TRUE(svd().m_CommitEnabled);  // the normal home scene saves as it goes
}

// What each step points at and which button it opens, along the chain.
TEST_F(TutorialTest, TheArrowMarksTheOneThingThatTakesATap) {
    ASSERT_NE(start(3), nullptr);
    EXPECT_THAT(entries, ElementsAre(2));
    // Two arrivals mean two kicks to wait for, so both have to be dispatched before tutor3 can
    // start.
    EXPECT_EQ(home->getWaitCount(), 2);
    EXPECT_EQ(home->getState(), State::Running);
    dispatch(event::KICKED_ZOMBIE);
    dispatch(event::KICKED_ZOMBIE);
    endScript("tutor3");
    EXPECT_THAT(enabledNavigatorButtons(), ElementsAre(Navigator::TAG_ITEM));
    EXPECT_EQ(arrowTargetName(), Navigator::ITEM_BUTTON_NAME);

    // A screen event the tutorial does not lead to changes nothing.
    dispatch(event::CALL_SHARE);
    dispatch(event::CALL_ITEM2);
    frame();
    EXPECT_EQ(home->getCurrentScene(), nullptr);

    dispatch(event::CALL_ITEM);
    // With the item screen open the whole navigator is closed, which leaves the offered row as the
    // only way on.
    EXPECT_THAT(enabledNavigatorButtons(), IsEmpty());
    auto* items = dynamic_cast<TutorItemScene*>(home->getCurrentScene());
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(arrowTargetName(), "btnBuy");
    // The button sits in a menu and the menu in its row, so two parents up is the row. A button of
    // the same name in another row would fail here.
    EXPECT_EQ(arrowTarget()->getParent()->getParent(), items->getTargetRow());
}

TEST_F(TutorialTest, ARestartRepeatsTheStepOfTheLastCheckpoint) {
    // What a start on each stored step must do by itself. Steps 0 and 1 open with a script and ask
    // for no one yet; 2 to 5 ask the street for arrivals and wait. Step 4 is accepted although the
    // chain never stores it, and acts like 5 here. Values 9 and -1 must neither play a script nor
    // ask for anyone.
    const struct Case {
        int32_t stored;
        const char* script;  // the first script, or ""
        std::vector<int32_t> entries;
        State state;
    } cases[] = {
        {0, "prologue", {}, State::ScriptPlaying},
        {1, "tutor1", {}, State::ScriptPlaying},
        {2, "", {2}, State::Running},
        {3, "", {2}, State::Running},
        {4, "", {1}, State::Running},
        {5, "", {1}, State::Running},
        {6, "", {}, State::Running},
        {7, "", {kFinished}, State::Running},
        {9, "", {}, State::Running},
        {-1, "", {}, State::Running},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Both lists grow across starts, so they are emptied or a case would also count what the
        // earlier ones sent.
        entries.clear();
        m_java->calls.clear();
        ASSERT_NE(start(c.stored), nullptr);
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(home->getState(), c.state);
        EXPECT_EQ(home->isVisible(), c.stored != 0);  // the prologue plays over an empty screen
        // Step 6 opens with the share message, and answering it is a checkpoint of its own:
        // storage moves from 6 to 7 without a script.
        const bool shares = c.stored == 6;
        EXPECT_EQ(callsOf("showAlert").size(), shares ? 1u : 0u);
        if (shares) Alert::nativeOnClickAlertPositive();
        EXPECT_EQ(stored().tutorial, shares ? 7 : c.stored);
        // Where no script is due, one frame is enough, because start() has already run 32.
        EXPECT_EQ(nextScript(c.script[0] ? 60 : 1), c.script);
        // A script left playing would be reported by nextScript() as the first one of the next
        // case.
        if (GSPlayer::getInstance()->isPlaying()) GSPlayer::getInstance()->stop();
        EXPECT_FALSE(handedOver(40));
    }
    // Stored after the first level-up: the tutorial only finishes.
    ASSERT_NE(start(8), nullptr);
    EXPECT_TRUE(handedOver(40));
    EXPECT_EQ(stored().tutorial, kFinished);
}

// The tutorial's scripts bring their own Mirel beside Tamami over the street: one heroine shows.
TEST_F(TutorialTest, TheStreetsHeroineStepsAsideWhileAScriptStagesItsOwn) {
    ASSERT_NE(start(1), nullptr);  // tutor1 plays over the street
    ASSERT_NE(street(), nullptr);
    Mirel* girl = street()->getGirl();
    ASSERT_NE(girl, nullptr);
    GSPlayer* player = GSPlayer::getInstance();
    for (int n = 0; n < 120 && player->getObject("mirel") == nullptr; ++n) frame();
    ASSERT_NE(player->getObject("mirel"), nullptr) << "the script staged no Mirel";
    frame();
    EXPECT_TRUE(player->getObject("mirel")->isVisible());
    EXPECT_FALSE(girl->isVisible()) << "two heroines on the street";
    player->stop();
    frame();
    EXPECT_TRUE(girl->isVisible()) << "the street's heroine did not come back";
}

class TutorStreetTest : public TutorialTest {
protected:
    // The tutorial's street on its own, with the hoihoi running as after the prologue.
    TutorStreetScene* open() {
        svd().getGirlState()->level = 1;
        // An end time far in the past gives a baseline: a later value above 1 shows that the
        // street moved it on by itself.
        svd().m_Data.hoihoi.endTime.sec = 1;
        auto* street = dynamic_cast<TutorStreetScene*>(HomeSubScene::createScene(SceneTag::TutorStreet));
        if (street) show(street);
        return street;
    }
    static void ask(int32_t* count) { dispatch(event::ENTRY_OLDBOY, count); }
};

TEST_F(TutorStreetTest, TheSingleArrivalStandsBesideTheHeroine) {
    // With no trap set, the single arrival is a demonstration: old man 1 with zombie 1 for
    // DEMO_SECONDS, and the street places no arrow. With the lesson's trap set it is old man 3
    // with zombie 6 for 600, and the arrow marks him.
    const struct Case {
        const char* name;
        int settingTrap;
        int oldboy, zombie, duration;
        bool arrow;
    } cases[] = {
        {"no trap: the demonstration old man", 0, 1, 1, TutorStreetScene::DEMO_SECONDS, false},
        {"the lesson's trap set", kLessonTrap, 3, 6, 600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the live save, so that slot 0 is free again for the second case.
        svd().Init();
        svd().m_Data.settingTrap = c.settingTrap;
        TutorStreetScene* street = open();
        ASSERT_NE(street, nullptr);
        int32_t one = 1;
        ask(&one);
        const ZOldboyState& slot = svd().m_Data.oldboys[0];
        EXPECT_EQ(slot.status, OldboyStatus::NORMAL);
        EXPECT_EQ(slot.trapId, c.settingTrap);
        EXPECT_EQ(slot.oldboyId, c.oldboy);
        EXPECT_EQ(slot.zombieId, c.zombie);
        EXPECT_EQ(slot.duration, c.duration);
        ZOldboy* oldboy = street->getOldboy(0);
        EXPECT_EQ(oldboy->getNumberOfRunningActions(), 0u) << "he stands";
        EXPECT_EQ(oldboy->getPosition(), street->getGirlStartPosition() + eng::Vec2(-400, 400));
        // Compared as two truth values, so an arrow on him in the first case fails just as a
        // missing one does in the second.
        EXPECT_EQ(arrowTarget() == oldboy, c.arrow);
        // A street that was asked for nobody answers 1, as the next test shows, so it is the
        // request for one that brings this to 0.
        EXPECT_EQ(street->getBiteCount(), 0);
        // Nobody else comes while the tutorial asks for no one.
        for (int n = 0; n < 5; ++n) street->update(3.f);
        EXPECT_EQ(svd().m_Data.oldboys[1].status, OldboyStatus::FREE);
        // The trap and the hoihoi never run out in the tutorial.
        EXPECT_GT(svd().m_Data.hoihoi.endTime.sec, 1);
        if (c.settingTrap) {
            EXPECT_EQ(svd().getSettingTrap(), c.settingTrap);
        }
        street->dispose();
        // The arrow may still be attached to this street's old man, so it goes too before the next
        // case builds a new street.
        Arrow::dispose();
    }
}

TEST_F(TutorStreetTest, ACountBringsThatManyThroughTheSpawnRule) {
    TutorStreetScene* street = open();
    ASSERT_NE(street, nullptr);
    // Without a count, or with none or fewer, nothing happens.
    ask(nullptr);
    int32_t none = 0, negative = -3;
    ask(&none);
    ask(&negative);
    EXPECT_EQ(street->getEntriesLeft(), 0);
    EXPECT_EQ(street->getBiteCount(), 1);

    int32_t two = 2;
    ask(&two);
    street->update(0.f);  // the first one comes at once
    EXPECT_NE(svd().m_Data.oldboys[0].status, OldboyStatus::FREE);
    // Two were asked for and one has come, which leaves one; the count falls as they arrive, not
    // when they are asked for.
    EXPECT_EQ(street->getEntriesLeft(), 1);
    // Ten steps of 2 give 20 seconds, enough for the second arrival and for a third to show up if
    // the count were not kept.
    for (int n = 0; n < 10; ++n) street->update(2.f);
    EXPECT_NE(svd().m_Data.oldboys[1].status, OldboyStatus::FREE);
    EXPECT_EQ(svd().m_Data.oldboys[2].status, OldboyStatus::FREE) << "two, and no more";
    EXPECT_EQ(street->getEntriesLeft(), 0);
    street->dispose();
}

// Ten minutes away while the tutorial asks for two old men: still two, not a street full of
// them (seven slots, or fifteen once a review was written).
TEST_F(TutorStreetTest, ALongTimeAwayBringsNoMoreThanTheCount) {
    for (const int32_t reviews : {0, 1}) {
        SCOPED_TRACE(reviews);
        for (auto& slot : svd().m_Data.oldboys) slot = {};
        svd().m_Data.reviewCount = reviews;
        TutorStreetScene* street = open();
        ASSERT_NE(street, nullptr);
        int32_t two = 2;
        ask(&two);
        const eng::TimeValue now = eng::Clock::now();
        svd().m_Data.lastCommit = {static_cast<int32_t>(now.sec - 600), static_cast<int32_t>(now.usec)};
        svd().m_AwayTimePending = true;
        for (int n = 0; n < 20; ++n) street->update(1.f / 60);
        int arrived = 0;
        for (const auto& slot : svd().m_Data.oldboys) arrived += slot.status != OldboyStatus::FREE ? 1 : 0;
        EXPECT_EQ(arrived, 2);
        EXPECT_EQ(street->getEntriesLeft(), 0);
        street->dispose();
    }
}

class TutorItemTest : public TutorialTest {
protected:
    TutorItemScene* open(int32_t step) {
        svd().setTutorial(step);
        svd().getGirlState()->level = 1;
        svd().getTrapRecord(ITEM_POINTS)->stock = 65;
        svd().getTrapRecord(ITEM_POWDER)->stock = 1;
        auto* screen = dynamic_cast<TutorItemScene*>(HomeSubScene::createScene(SceneTag::TutorItem));
        if (screen) show(screen);
        frames(40);  // the list has scrolled where it opens
        return screen;
    }
    static std::vector<TrapListItem*> rows(TutorItemScene* screen) {
        std::vector<TrapListItem*> out;
        for (eng::ui::Widget* item : screen->getListView()->getItems())
            if (auto* row = dynamic_cast<TrapListItem*>(item)) out.push_back(row);
        return out;
    }
    static eng::MenuItem* button(TrapListItem* row, int tag) {
        eng::Node* menu = row->getChildByTag(TrapListItem::TAG_MENU);
        return menu ? dynamic_cast<eng::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
    }
};

TEST_F(TutorItemTest, ExactlyOneRowIsOfferedAndLedThrough) {
    const struct Case {
        int32_t stored;
        int id;
        bool buy;
        const char* arrow;
    } cases[] = {{3, kLessonTrap, true, "btnBuy"},
                 {4, ITEM_HOIHOI, false, "btnUse"},
                 {5, ITEM_POWDER, false, "btnUse"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TutorItemScene* screen = open(c.stored);
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->getTargetRow(), nullptr);
        EXPECT_EQ(screen->getTargetRow()->getTrap()->id, c.id);
        int enabled = 0;
        for (TrapListItem* row : rows(screen)) enabled += row->isEnabled() ? 1 : 0;
        EXPECT_EQ(enabled, 1);
        EXPECT_EQ(screen->getTargetRow()->isBuyEnabled(), c.buy);
        EXPECT_EQ(screen->getTargetRow()->isUseEnabled(), !c.buy);
        EXPECT_FALSE(screen->getListView()->isTouchEnabled());
        EXPECT_EQ(arrowTargetName(), c.arrow);
        screen->dispose();
        Arrow::dispose();
    }
}

TEST_F(TutorItemTest, OnlyTheOfferedRowReactsAndItsOwnDispatcherMovesTheArrow) {
    TutorItemScene* screen = open(3);
    ASSERT_NE(screen, nullptr);
    TrapListItem* target = screen->getTargetRow();
    ASSERT_NE(target, nullptr);

    // A button's position is relative to its menu, so the menu converts it to the world point that
    // a tap needs. The assertion leaves only the lambda.
    auto tapButton = [this](eng::MenuItem* item) {
        ASSERT_NE(item, nullptr);
        tap(item->getParent()->convertToWorldSpace(item->getPosition()));
    };
    // Another row's buy button, enabled on its own, takes no tap.
    TrapListItem* other = rows(screen)[2];
    ASSERT_NE(other, target);
    ASSERT_TRUE(other->isBuyEnabled());
    tapButton(button(other, TrapListItem::TAG_BUY));
    EXPECT_FALSE(TrapDetail::isRunningInstance());

    // The offered one opens the purchase, with no way out but buying.
    tapButton(button(target, TrapListItem::TAG_BUY));
    ASSERT_TRUE(TrapDetail::isRunningInstance());
    EXPECT_EQ(TrapDetail::getInstance()->getTrapId(), kLessonTrap);
    EXPECT_EQ(arrowTargetName(), "btnOK");
    eng::MenuItem* cancel = nullptr;
    // The button is handed out through the callback, so `cancel` stays null if none is found and
    // the assertion below reports it.
    TrapDetail::getInstance()->enumerateChildren("//btnCancel", [&cancel](eng::Node* node) {
        cancel = dynamic_cast<eng::MenuItem*>(node);
        return true;
    });
    ASSERT_NE(cancel, nullptr);
    EXPECT_FALSE(cancel->isEnabled());

    // The game's dispatcher does not reach the screen; its own does.
    dispatch(event::ITEM_BUY);
    // The arrow staying on the purchase window's button shows that the event did not reach the
    // screen through the game's dispatcher.
    EXPECT_EQ(arrowTargetName(), "btnOK");
    // The same event on the screen's own dispatcher ends the purchase step: the row closes buying,
    // opens using, and the arrow moves over. The event needs no payload here.
    screen->getEventDispatcher()->dispatchCustomEvent(event::ITEM_BUY);
    EXPECT_FALSE(target->isBuyEnabled());
    EXPECT_TRUE(target->isUseEnabled());
    EXPECT_EQ(arrowTargetName(), "btnUse");
    screen->getEventDispatcher()->dispatchCustomEvent(event::ITEM_USE);
    EXPECT_EQ(arrowTarget(), nullptr);

    // Holds a reference of its own, so the dispatcher can still be asked after dispose() has
    // released the screen.
    eng::RefPtr<eng::EventDispatcher> own(screen->getEventDispatcher());
    screen->dispose();
    EXPECT_FALSE(own->isEnabled());
}

// The screen waits for the script it opens with: a tap on the offered row before the script
// plays, or one pressed before and lifted once it plays, opens no window under the talk.
TEST_F(TutorItemTest, TheOfferedRowWaitsForTheScriptItOpensWith) {
    for (const bool liftedWhilePlaying : {false, true}) {
        SCOPED_TRACE(liftedWhilePlaying ? "lifted while the script plays" : "a tap before the script");
        ASSERT_NE(start(3), nullptr);
        dispatch(event::KICKED_ZOMBIE);
        dispatch(event::KICKED_ZOMBIE);
        endScript("tutor3");
        dispatch(event::CALL_ITEM);
        frames(20);  // the list has scrolled where it opens
        auto* screen = dynamic_cast<TutorItemScene*>(home->getCurrentScene());
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->getTargetRow(), nullptr);
        eng::MenuItem* buy = button(screen->getTargetRow(), TrapListItem::TAG_BUY);
        ASSERT_NE(buy, nullptr);
        const eng::Vec2 at = buy->getParent()->convertToWorldSpace(buy->getPosition());
        GSPlayer* player = GSPlayer::getInstance();
        ASSERT_FALSE(player->isPlaying());

        if (liftedWhilePlaying) {
            touchDown(at);
            for (int n = 0; n < 120 && !player->isPlaying(); ++n) frame();
            ASSERT_TRUE(player->isPlaying());
            EXPECT_EQ(player->getScriptName(), "tutor4");
            touchUp(at);
        } else {
            tap(at);
        }
        EXPECT_FALSE(TrapDetail::isRunningInstance());

        // Once the script is over the row is the way on.
        endScript("tutor4");
        tap(at);
        EXPECT_TRUE(TrapDetail::isRunningInstance());
        TrapDetail::getInstance()->removeFromParentAndCleanup(true);
    }
}

}  // namespace

class ArrowTest : public test::PlayFixture {
protected:
    void TearDown() override {
        // Taken down before the base fixture, since the arrow may still be attached to a node of
        // the test's scene.
        Arrow::dispose();
        PlayFixture::TearDown();
    }
};

TEST_F(ArrowTest, StandsOnTheFirstVisibleNodeOfTheName) {
    eng::Node* root = eng::Node::create();
    show(root);
    eng::Node* hidden = eng::Node::create();
    hidden->setName("btnUse");
    hidden->setVisible(false);
    root->addChild(hidden);
    // The visible match sits one level deeper and comes after the hidden one, so the search must
    // go below the root's direct children and pass over the first match.
    eng::Node* box = eng::Node::create();
    root->addChild(box);
    eng::Node* shown = eng::Node::create();
    shown->setName("btnUse");
    shown->setContentSize({200, 100});
    shown->setAnchorPoint({0.5f, 0.5f});
    box->addChild(shown);

    Arrow* arrow = Arrow::getInstance();
    ASSERT_NE(arrow, nullptr);
    arrow->showByFindName(root, "btnUse", {0, 64}, 135);
    EXPECT_EQ(arrow->getParent(), shown);
    // The middle of the 200 x 100 target is (100, 50), and adding the offset (0, 64) gives (100,
    // 114) in the target's own space.
    EXPECT_EQ(arrow->getPosition(), eng::Vec2(100, 114));
    EXPECT_FLOAT_EQ(arrow->getRotation(), 135);
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_EQ(arrow->getChildByTag(Arrow::TAG_SPRITE)->getNumberOfRunningActions(), 1u) << "it bobs";

    // Without a visible match it stays where it was.
    shown->setVisible(false);
    // Offset and angle differ from the first call, so an arrow that was moved or turned without a
    // match would show; it keeps its 135 degrees.
    arrow->showByFindName(root, "btnUse", {0, 0}, 0);
    EXPECT_EQ(arrow->getParent(), shown);
    EXPECT_FLOAT_EQ(arrow->getRotation(), 135);

    // Hiding detaches the arrow and stops its movement, yet the object must live on without a
    // parent, as the calls below still use it.
    arrow->hide();
    EXPECT_EQ(arrow->getParent(), nullptr);
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_EQ(arrow->getChildByTag(Arrow::TAG_SPRITE)->getNumberOfRunningActions(), 0u);
}
