#include "PlayFixture.h"
#include "app/App.h"
#include "common/Popup.h"
#include "common/ScreenMeasures.h"
#include "data/DataManager.h"
#include "home/HomeEvents.h"
#include "home/sub/OldboyDetail.h"
#include "home/sub/ZombieDetail.h"
#include "script/GSPlayer.h"
#include "street/LevelupTelop.h"
#include "street/Mirel.h"
#include "street/PopupTimer.h"
#include "street/StreetScene.h"
#include "street/ZOldboy.h"
#include "street/ZTamami.h"
#include "street/ZTrap.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/Dialogs.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"
#include "engine/time/Random.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

namespace {

using mirel::scene::home::SceneTag;
using mirel::scene::home::sub::HomeSubScene;
using mirel::scene::home::sub::LevelupStep;
using mirel::scene::home::sub::StreetScene;
using ::testing::Contains;
namespace event = mirel::event;

constexpr double kFrame = 1.0 / 60;

class StreetSceneTest : public test::PlayFixture {
protected:
    // Each test starts at level 1 needing 15 experience, with bite ads switched off so that biting
    // does not request an interstitial unless a test turns them on.
    void SetUp() override {
        PlayFixture::SetUp();
        girl().look = 1;
        girl().level = 1;
        girl().nextExp = 15;
        app::App::m_Instance->m_NoBiteAd = 1;
        svd().m_CommitEnabled = true;  // as the home scene has it
    }

    void TearDown() override {
        // The pointer does not own the scene, so it is dropped before the base fixture takes the
        // scene down.
        street = nullptr;
        PlayFixture::TearDown();
    }

    static MirelState& girl() { return *svd().getGirlState(); }
    static ZOldboyState& slot(int i) { return svd().m_Data.oldboys[i]; }

    // A slot in a state, standing at (x, y) of the street.
    static void place(int i, OldboyStatus status, float x, float y, int oldboyId = 1, int zombieId = 1) {
        ZOldboyState& s = slot(i);
        // Clearing the whole record first means fields not set below, such as trapId, start from
        // zero instead of keeping an earlier value.
        s = {};
        s.status = status;
        s.oldboyId = oldboyId;
        s.zombieId = zombieId;
        s.duration = 14;
        s.x = x;
        s.y = y;
        // A crouching old man gets a countdown ending 600 seconds from now, far beyond the few
        // seconds the tests run, so it does not expire in the middle of one. The other statuses
        // keep zero times.
        if (status == OldboyStatus::CROUCH) {
            const eng::TimeValue now = eng::Clock::now();
            s.startTime = {static_cast<int32_t>(now.sec), 0};
            s.endTime = {static_cast<int32_t>(now.sec + 600), 0};
        }
    }

    // The last level, one pick (of a known zombie kind) short of the clear.
    StreetScene* buildOneZombieFromTheClear() {
        girl().level = 12;
        girl().look = 3;
        girl().exp = 2199;
        girl().nextExp = 2200;
        place(0, OldboyStatus::ZOMBIE, 600, -900);
        svd().m_Data.zombieRecords[1].picked = 1;
        if (!build()) return nullptr;
        step();
        return street;
    }

    // Returns null when the factory yields no street scene, and shows nothing in that case;
    // callers assert on the result before stepping.
    StreetScene* build() {
        street = dynamic_cast<StreetScene*>(HomeSubScene::createScene(SceneTag::Street));
        if (street) show(street);
        return street;
    }

    // One frame as the home scene runs it: the engine's, then the street's.
    void step(double seconds = kFrame) {
        frame(seconds);
        street->update(static_cast<float>(seconds));
    }
    void run(double seconds) {
        // Time is rounded up to whole frames: run(0.01) still takes one step, because the test is
        // made before each frame is added.
        for (double t = 0; t < seconds; t += kFrame) step();
    }

    [[nodiscard]] int occupied() const {
        int n = 0;
        // A crouching, zombie or vanishing old man still holds his slot, so whatever is not FREE
        // counts.
        for (const ZOldboyState& s : svd().m_Data.oldboys) n += s.status != OldboyStatus::FREE ? 1 : 0;
        return n;
    }

    // A point of street coordinates (the actor layer's) on screen.
    [[nodiscard]] eng::Vec2 onScreen(const eng::Vec2& streetPoint) const {
        return street->getChildByTag(StreetScene::TAG_ACTORS)->convertToWorldSpace(streetPoint);
    }
    // A point on an old man's figure, just above his feet.
    [[nodiscard]] eng::Vec2 onFigure(int i) const {
        // The position is read at the moment of the call, so the point follows an old man who has
        // walked or been dragged since the last one.
        const ZOldboy* oldboy = street->getOldboy(i);
        return onScreen(oldboy->getPosition() + eng::Vec2(0, 20));
    }

    // Looks at direct children of the running scene and returns the first match, or null. The
    // plain function pointer means the predicate must be a lambda without captures.
    static eng::Node* runningNodeOf(bool (*is)(eng::Node*)) {
        for (eng::Node* child : eng::Director::getInstance().getRunningScene()->getChildren()) {
            if (is(child)) return child;
        }
        return nullptr;
    }
    static std::string textOf(Popup* popup) {
        eng::Node* window = popup->getChildByTag(Popup::TAG_WINDOW);
        // A missing window or label gives an empty string, so a comparison with the expected text
        // fails instead of crashing. The popup itself must not be null.
        auto* text = window ? dynamic_cast<eng::Label*>(window->getChildByTag(Popup::TAG_TEXT)) : nullptr;
        return text ? text->getString() : "";
    }
    static Popup* openPopup() {
        // The predicate has already tested the type with dynamic_cast, which is why a static_cast
        // is enough here; null passes through as null.
        return static_cast<Popup*>(
            runningNodeOf([](eng::Node* n) { return dynamic_cast<Popup*>(n) != nullptr; }));
    }

    StreetScene* street = nullptr;
};

// ---- spawning ---------------------------------------------------------------

TEST_F(StreetSceneTest, ArrivalsFollowTheIntervalTheHoihoiTheSlotLimitAndTheLevel) {
    // Each case takes one step of 0.02 s. Without a hoihoi an arrival costs 9 s: 8.99 + 0.02 =
    // 9.01 leaves 0.01 after one arrival. With a running hoihoi it costs 2 s, so 1.99 + 0.02 also
    // leaves 0.01. When the interval is reached but nobody can be placed, a ninth of the timer is
    // dropped instead: 9.01 becomes about 8.009.
    struct Case {
        const char* name;
        float timer;
        int hoihoiSeconds;  // 0 none, negative: ran out that long ago
        bool reviewed;
        int taken;  // slots 0.. already on the street
        int level;
        int arrivals;
        float timerAfter;
    } cases[] = {
        {"below the interval", 8.9f, 0, false, 0, 1, 0, 8.9f + 0.02f},
        {"interval reached", 8.99f, 0, false, 0, 1, 1, 0.01f},
        {"the hoihoi shortens it", 1.99f, 60, false, 0, 1, 1, 0.01f},
        {"a spent hoihoi does not", 1.99f, -1, false, 0, 1, 0, 2.01f},
        {"seven slots before the review", 8.99f, 0, false, 7, 1, 0, 9.01f - 9.01f / 9},
        {"fifteen after it", 8.99f, 0, true, 7, 1, 1, 0.01f},
        {"no row open at level 0", 8.99f, 0, false, 0, 0, 0, 9.01f - 9.01f / 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so each case first closes the previous fixture
        // and then opens a new one.
        TearDown();
        SetUp();
        girl().level = c.level;
        svd().m_Data.reviewCount = c.reviewed ? 1 : 0;
        for (int i = 0; i < c.taken; ++i) place(i, OldboyStatus::NORMAL, 300.f + 40 * i, -800);
        if (c.hoihoiSeconds != 0) {
            svd().m_Data.hoihoi.endTime = {static_cast<int32_t>(eng::Clock::now().sec + c.hoihoiSeconds), 0};
        }
        ASSERT_NE(build(), nullptr);
        // The timer and the save count are taken after build(), so whatever creating the scene
        // does to them cannot disturb the figures for the single step.
        svd().m_Data.entryTimer = c.timer;
        const int before = occupied();
        const int commits = svd().m_Data.header.saveCount;

        step(0.02);

        EXPECT_EQ(occupied() - before, c.arrivals);
        EXPECT_NEAR(svd().m_Data.entryTimer, c.timerAfter, 1e-4);
        if (c.arrivals > 0) {
            // Slots below c.taken were filled beforehand, so the newcomer is expected in the first
            // free one.
            EXPECT_NE(slot(c.taken).status, OldboyStatus::FREE);
        }
        // Noticing that the hoihoi has run out also clears its stored end time.
        if (c.hoihoiSeconds < 0) {
            EXPECT_EQ(svd().m_Data.hoihoi.endTime.sec, 0);
        }
        // Nothing arrived and nothing expired: nothing is stored.
        if (c.arrivals == 0 && c.hoihoiSeconds >= 0) {
            EXPECT_EQ(svd().m_Data.header.saveCount, commits);
        }
    }
}

TEST_F(StreetSceneTest, TimeAwayBringsSeveralArrivalsInOneFrameThenTheAccumulatorDecays) {
    for (int i = 0; i < 4; ++i) place(i, OldboyStatus::NORMAL, 300.f + 40 * i, -800);
    ASSERT_NE(build(), nullptr);
    // Moving the last commit back 600 s and raising the flag makes the first frame treat the gap
    // as time away.
    svd().m_Data.entryTimer = 0;
    svd().m_Data.lastCommit.sec -= 600;
    svd().m_AwayTimePending = true;

    step();
    EXPECT_FALSE(svd().m_AwayTimePending);
    EXPECT_EQ(occupied(), 7);  // the three free slots among the first seven
    for (int i = 7; i < StreetScene::SLOTS; ++i) EXPECT_EQ(slot(i).status, OldboyStatus::FREE) << i;
    float timer = svd().m_Data.entryTimer;
    // Three arrivals use 3 × 9 = 27 s of the 600 s and one frame. With no slot left, the remaining
    // 573.02 s loses a ninth, giving about 509.35.
    EXPECT_NEAR(timer, (600.f + kFrame - 27.f) * 8 / 9, 0.05);

    for (int n = 0; n < 3; ++n) {
        step();
        // The frame time is added before the ninth is taken off, and this repeats on each frame
        // while the street stays full.
        EXPECT_NEAR(svd().m_Data.entryTimer, (timer + kFrame) * 8 / 9, 0.01);
        timer = svd().m_Data.entryTimer;
    }
    EXPECT_EQ(occupied(), 7);
}

TEST_F(StreetSceneTest, ArrivalsComeFromTheRowsOfTheTrapAndLevel) {
    // Level 1 without a trap: old men 1 and 2, both likely enough to meet in seven arrivals.
    const auto rows = DataManager::getInstance()->fetchBootstrap(0, 1);
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_NE(build(), nullptr);
    std::set<int> arrived;
    for (int i = 0; i < StreetScene::SLOTS_BEFORE_REVIEW; ++i) {
        eng::Random::seedAll(100 + i);
        svd().m_Data.entryTimer = 9;
        street->update(0);
        arrived.insert(slot(i).oldboyId);
    }
    EXPECT_EQ(arrived, (std::set<int>{rows[0]->oldboy_id, rows[1]->oldboy_id}));
}

// ---- touches ----------------------------------------------------------------

TEST_F(StreetSceneTest, TheSheetsTheSpawnRowsCanBringAreDecodedBeforeAnyArrival) {
    auto& textures = eng::TextureCache::getInstance();
    const auto cachedAfterAFrame = [&](const std::string& picture) {
        step();
        textures.waitForAsyncLoads();
        eng::MainThreadQueue::getInstance().drain();
        return textures.getTextureForKey(picture) != nullptr;
    };
    textures.removeUnusedTextures();
    girl().level = 3;  // old men 1 to 4 can come now, the fifth from level 4
    girl().exp = 0;
    ASSERT_NE(build(), nullptr);
    EXPECT_TRUE(cachedAfterAFrame("img/oldboy/oldboy_04.png"));
    EXPECT_NE(textures.getTextureForKey("img/zombie/zombie_07.png"), nullptr);
    EXPECT_EQ(textures.getTextureForKey("img/oldboy/oldboy_05.png"), nullptr);
    EXPECT_EQ(occupied(), 0);
    EXPECT_FALSE(
        eng::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("img/oldboy/oldboy_04.plist"))
        << "decoded, not installed before he comes";
    EXPECT_EQ(textures.getTextureForKey("img/effect/eff_lvup.png"), nullptr) << "the level is far";

    // Let go by a screen of big pictures, and asked again when the street shows once more.
    street->setVisible(false);
    step();
    textures.removeUnusedTextures();
    street->setVisible(true);
    EXPECT_TRUE(cachedAfterAFrame("img/oldboy/oldboy_04.png"));

    girl().exp = girl().nextExp - 1;
    EXPECT_TRUE(cachedAfterAFrame("img/effect/eff_lvup.png"));
    girl().level = 4;
    EXPECT_TRUE(cachedAfterAFrame("img/oldboy/oldboy_05.png"));
}

TEST_F(StreetSceneTest, TouchesPickTheRightOldMan) {
    // The tap at y −880 lies 20 to 30 units above both pairs of feet, so it hits both figures.
    // Between two zombies the lower one at −910 wins. In the second case the crouching man is the
    // lower one, yet the walker at −900 is expected, so status counts before position.
    struct Case {
        const char* name;
        OldboyStatus first;
        float firstY;
        OldboyStatus second;
        float secondY;
        int expected;  // the slot the tap reaches
    } cases[] = {
        {"two zombies: the lower one is kicked", OldboyStatus::ZOMBIE, -900, OldboyStatus::ZOMBIE, -910, 1},
        {"walking over crouching: he is bitten", OldboyStatus::CROUCH, -910, OldboyStatus::NORMAL, -900, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        place(0, c.first, 600, c.firstY);
        place(1, c.second, 600, c.secondY);
        ASSERT_NE(build(), nullptr);
        step();
        // The statuses are kept from just before the tap, both to choose the expected outcome and
        // to show that the other old man was left as he was.
        const OldboyStatus before[] = {slot(0).status, slot(1).status};

        tap(onScreen({600, -880}));
        run(1.0);

        const OldboyStatus want =
            before[c.expected] == OldboyStatus::ZOMBIE ? OldboyStatus::VANISH : OldboyStatus::CROUCH;
        if (want == OldboyStatus::VANISH) {
            // Kicked off, or already gone and free again.
            EXPECT_NE(slot(c.expected).status, OldboyStatus::ZOMBIE);
        } else {
            EXPECT_EQ(slot(c.expected).status, want);
            EXPECT_EQ(svd().getOldboyRecord(1)->bitten, 1);
        }
        EXPECT_EQ(slot(1 - c.expected).status, before[1 - c.expected]);
        // In the second case the tap also covers a man who could be dragged, so this checks that
        // no drag was started or left open.
        EXPECT_EQ(street->getDraggedOldboy(), nullptr);
    }
}

TEST_F(StreetSceneTest, OfTwoAtOneHeightTheTapReachesTheOneDrawnInFront) {
    place(0, OldboyStatus::ZOMBIE, 600, -900);
    place(1, OldboyStatus::ZOMBIE, 600, -900);
    place(2, OldboyStatus::ZOMBIE, 100, -950);  // lower, away from the tap
    ASSERT_NE(build(), nullptr);
    step();

    tap(onScreen({600, -880}));
    run(1.0);

    EXPECT_EQ(slot(0).status, OldboyStatus::ZOMBIE);
    EXPECT_NE(slot(1).status, OldboyStatus::ZOMBIE) << "slot 1 is drawn over slot 0";
    EXPECT_EQ(slot(2).status, OldboyStatus::ZOMBIE);
}

// A drag belongs to the finger that began it: a second finger neither moves nor ends it, and
// the first one ends it even when it lifts on another screen.
TEST_F(StreetSceneTest, ADragBelongsToTheFingerThatBeganIt) {
    using Code = eng::EventTouch::EventCode;
    auto finger = [this](Code code, int id, const eng::Vec2& at) {
        auto& director = eng::Director::getInstance();
        director.queueTouches(code, {{id, director.getOpenGLView()->convertToScreen(at)}});
        frame();
    };
    place(0, OldboyStatus::CROUCH, 600, -900);
    place(1, OldboyStatus::ZOMBIE, 300, -1300);
    svd().m_Data.zombieRecords[1].picked = 1;
    ASSERT_NE(build(), nullptr);
    step();
    ZOldboy* held = street->getOldboy(0);
    const eng::Vec2 grip = onFigure(0);
    finger(Code::BEGAN, 0, grip);
    ASSERT_EQ(street->getDraggedOldboy(), held);

    // A second finger on the street.
    finger(Code::BEGAN, 1, grip + eng::Vec2(-300, -200));
    finger(Code::MOVED, 1, grip + eng::Vec2(-200, -200));
    EXPECT_NEAR(held->getPositionX(), 600, 1) << "the second finger moved him";
    finger(Code::ENDED, 1, grip + eng::Vec2(-200, -200));
    EXPECT_EQ(street->getDraggedOldboy(), held) << "the second finger ended the drag";
    finger(Code::MOVED, 0, grip + eng::Vec2(100, 0));
    EXPECT_NEAR(held->getPositionX(), 700, 1);

    // Another screen opens over the street (as the second finger's tap on the item button
    // does); the first finger lifts there.
    street->setVisible(false);
    finger(Code::ENDED, 0, grip + eng::Vec2(100, 400));
    run(0.6);
    EXPECT_EQ(street->getDraggedOldboy(), nullptr);
    EXPECT_FALSE(held->isDragging());
    EXPECT_NEAR(slot(0).x, 700, 1) << "put down where he was left, and stored";

    // Back on the street, the first tap, on a zombie, is taken.
    street->setVisible(true);
    tap(onFigure(1));
    run(1.5);
    EXPECT_EQ(svd().m_Data.zombieRecords[1].picked, 2);
}

TEST_F(StreetSceneTest, AWalkingOldManTappedWhileTheHeroineDashesIsLeftAlone) {
    place(0, OldboyStatus::NORMAL, 300, -900);
    place(1, OldboyStatus::NORMAL, 900, -900);
    ASSERT_NE(build(), nullptr);
    step();
    // Pressing is enough to start the dash: canBite() is already false before the finger lifts, so
    // the tap on the second man falls within it.
    touchDown(onFigure(0));
    EXPECT_FALSE(street->getGirl()->canBite());
    touchUp(onFigure(0));
    tap(onFigure(1));
    run(1.0);
    EXPECT_EQ(slot(0).status, OldboyStatus::CROUCH);
    EXPECT_EQ(slot(1).status, OldboyStatus::NORMAL);
    // Both men have old man id 1 and share one record, so a count of 1 proves that the second tap
    // added no bite.
    EXPECT_EQ(svd().getOldboyRecord(1)->bitten, 1);
}

TEST_F(StreetSceneTest, ABiteCountsTheKindOpensItsFirstWindowAndCrouchesHim) {
    place(0, OldboyStatus::NORMAL, 600, -900, 3, 3);
    ASSERT_NE(build(), nullptr);
    step();
    const int commits = svd().m_Data.header.saveCount;
    tap(onFigure(0));
    run(0.3);  // the dash takes 0.2 s

    EXPECT_EQ(svd().getOldboyRecord(3)->bitten, 1);
    EXPECT_EQ(svd().m_Data.oldboyKinds, 1);
    // The slot already says CROUCH when the dash ends, while the event follows half a second
    // later. That is why the event count is 0 now and 1 after the further 0.6 s.
    EXPECT_EQ(slot(0).status, OldboyStatus::CROUCH);
    EXPECT_GT(svd().m_Data.header.saveCount, commits);
    EXPECT_TRUE(OldboyDetail::isRunningInstance());
    EXPECT_EQ(OldboyDetail::getInstance()->getId(), 3);
    EXPECT_THAT(analyticsEvents(), Contains("sendEvent(\"実績\", \"はじめてのおじさん\", \"No.3\", 1)"));
    EXPECT_EQ(sent(event::CROUCH_OLDBOY), 0);  // he crouches half a second after the bite
    run(0.6);
    EXPECT_EQ(sent(event::CROUCH_OLDBOY), 1);
    EXPECT_TRUE(street->getGirl()->canBite());  // she walks on
}

TEST_F(StreetSceneTest, BitesCountTowardsTheInterstitialWhenTheVersionAllowsIt) {
    struct Case {
        bool noBiteAd;
        int ads;
    } cases[] = {{false, 2}, {true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.noBiteAd);
        TearDown();
        SetUp();
        app::App::m_Instance->m_NoBiteAd = c.noBiteAd;
        app::App::m_Instance->m_BiteAdFirst = 2;
        app::App::m_Instance->m_BiteAdInterval = 3;
        // The counter is static and survives the fixture being rebuilt, so it is reset by hand or
        // the second case would start from the first one's taps.
        StreetScene::oldboyTapCount = 0;
        for (int i = 0; i < 5; ++i) place(i, OldboyStatus::NORMAL, 150.f + 200 * i, -900);
        svd().getOldboyRecord(1)->bitten = 1;  // met before: no window over the street
        ASSERT_NE(build(), nullptr);
        step();
        // Bites 2 and 5: the first after two, the next after three more.
        for (int i = 0; i < 5; ++i) {
            tap(onFigure(i));
            // The pause lets the heroine finish her dash before the next tap, since a walker
            // tapped during it would be ignored and the count would fall short.
            run(0.8);
        }
        EXPECT_EQ(adRequests("bite interstitial"), c.ads);
    }
}

TEST_F(StreetSceneTest, ACrouchingOldManIsDraggedAndTheTrapShowsItsBalloonUnderTheFinger) {
    place(0, OldboyStatus::CROUCH, 600, -900);
    svd().m_Data.settingTrap = 1;
    // The trap needs an end time still ahead: one already past is cleared when the scene is built,
    // and there would be no visible trap to touch.
    svd().getTrapRecord(1)->endTime = {static_cast<int32_t>(eng::Clock::now().sec + 300), 0};
    ASSERT_NE(build(), nullptr);
    step();

    touchDown(onFigure(0));
    EXPECT_EQ(street->getDraggedOldboy(), street->getOldboy(0));
    touchMove(onFigure(0) + eng::Vec2(100, 0));
    EXPECT_NEAR(street->getOldboy(0)->getPositionX(), 700, 1);
    // By now onFigure() gives his dragged position, so this release point lies another 100 to the
    // right, near 800. The stored x is still expected near 700, because the move places him and
    // the release does not.
    touchUp(onFigure(0) + eng::Vec2(100, 0));
    EXPECT_EQ(street->getDraggedOldboy(), nullptr);
    run(0.6);
    EXPECT_NEAR(slot(0).x, 700, 1);  // dropped inside the street, he stays

    ZTrap* trap = dynamic_cast<ZTrap*>(
        street->getChildByTag(StreetScene::TAG_GROUND)->getChildByTag(StreetScene::TAG_TRAP));
    ASSERT_NE(trap, nullptr);
    ASSERT_TRUE(trap->isVisible());
    const eng::Rect box = trap->getBoundingBox();
    const eng::Vec2 onTrap = trap->convertToWorldSpace({box.getMidX(), box.getMidY()});
    // The balloon shows while the finger rests on the trap and goes when it lifts. The hoihoi's
    // timer must stay hidden, which proves that the right one of the two was opened.
    touchDown(onTrap);
    EXPECT_TRUE(street->getTrapTimer()->isVisible());
    EXPECT_FALSE(street->getHoihoiTimer()->isVisible());
    touchUp(onTrap);
    EXPECT_FALSE(street->getTrapTimer()->isVisible());
}

// Old men bitten where they walked in crouch side by side under the top band.
TEST_F(StreetSceneTest, CrouchingOldMenUnderTheTopKeepTheirBalloonsInsideTheStreetAndApart) {
    const float top = -188.f;  // a crouching figure's height under the street's top edge
    for (int i = 0; i < 7; ++i) place(i, OldboyStatus::CROUCH, 60.f + 170.f * i, top - 50.f * (i % 3));
    place(7, OldboyStatus::CROUCH, 600, -1000);  // one in the open street keeps his above him
    ASSERT_NE(build(), nullptr);
    step();

    const eng::Rect content(eng::Vec2::ZERO, street->getContentSize());
    std::vector<eng::Rect> boxes;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        PopupTimer* timer = street->getOldboy(i)->getTimer();
        ASSERT_TRUE(timer->isVisible());
        EXPECT_EQ(timer->isTailUp(), i < 7);
        const eng::Node* balloon = timer->getChildByTag(PopupTimer::TAG_BALLOON);
        ASSERT_NE(balloon, nullptr);
        const eng::Rect own = balloon->getBoundingBox();
        const eng::Vec2 low = street->convertToNodeSpace(timer->convertToWorldSpace(own.origin));
        const eng::Vec2 high =
            street->convertToNodeSpace(timer->convertToWorldSpace({own.getMaxX(), own.getMaxY()}));
        const eng::Rect box(low, eng::Size(high.x - low.x, high.y - low.y));
        EXPECT_GE(box.getMinX(), content.getMinX() - 0.5f);
        EXPECT_LE(box.getMaxX(), content.getMaxX() + 0.5f);
        EXPECT_GE(box.getMinY(), content.getMinY() - 0.5f);
        EXPECT_LE(box.getMaxY(), content.getMaxY() + 0.5f);
        for (size_t j = 0; j < boxes.size(); ++j) {
            const eng::Rect& other = boxes[j];
            const bool apart =
                box.getMaxX() <= other.getMinX() + 0.5f || other.getMaxX() <= box.getMinX() + 0.5f ||
                box.getMaxY() <= other.getMinY() + 0.5f || other.getMaxY() <= box.getMinY() + 0.5f;
            EXPECT_TRUE(apart) << "with " << j;
        }
        boxes.push_back(box);
    }
}

TEST_F(StreetSceneTest, ASpentTrapIsClearedAndTamamiComesToRemindThePlayer) {
    svd().m_Data.settingTrap = 2;
    svd().getTrapRecord(2)->endTime = {static_cast<int32_t>(eng::Clock::now().sec - 1), 0};
    ASSERT_NE(build(), nullptr);
    // The expired trap is already gone here, before the first step, so the clearing happens while
    // the scene is being created.
    EXPECT_EQ(svd().getSettingTrap(), 0);
    EXPECT_FALSE(
        street->getChildByTag(StreetScene::TAG_GROUND)->getChildByTag(StreetScene::TAG_TRAP)->isVisible());
    run(1.5);
    ASSERT_TRUE(street->getTamami()->isTrapTweet());

    // Her balloon leads to the item screen for traps.
    const eng::Rect box = street->getTamami()->getBoundingBox();
    tap(street->getTamami()->convertToWorldSpace({box.getMidX(), box.getMidY()}));
    EXPECT_EQ(sent(event::CALL_ITEM2), 1);
}

// ---- picking and the level-up sequence ---------------------------------------

TEST_F(StreetSceneTest, PickingPaysTheRowAndSaturatesThePurse) {
    struct Case {
        const char* name;
        int trapId;  // of the zombie's row; 99 has none
        int points;
        int pointsAfter;
        int expAfter;
    } cases[] = {
        {"the row's points and experience", 0, 100, 113, 1},
        {"the purse stops at its maximum", 0, 2147483640, 2147483647, 1},
        {"no row: nothing, but counted", 99, 100, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        place(0, OldboyStatus::ZOMBIE, 600, -900);
        slot(0).trapId = c.trapId;
        svd().getTrapRecord(ITEM_POINTS)->stock = c.points;
        svd().m_Data.zombieRecords[1].picked = 1;  // met before: no window
        ASSERT_NE(build(), nullptr);
        step();
        clearRecords();

        tap(onFigure(0));
        run(0.5);  // Tamami's run and kick

        EXPECT_EQ(svd().getTrapRecord(ITEM_POINTS)->stock, c.pointsAfter);
        EXPECT_EQ(girl().exp, c.expAfter);
        EXPECT_EQ(svd().m_Data.zombieRecords[1].picked, 2);
        EXPECT_NE(slot(0).status, OldboyStatus::ZOMBIE);
        EXPECT_EQ(sent(event::UPDATE_NAVIGATOR), 1);
        EXPECT_FALSE(ZombieDetail::isRunningInstance());
        EXPECT_EQ(street->getStep(), LevelupStep::IDLE);
    }
}

// Stored counters at their ends (reachable with the testers' levers) stay there, and a level
// beyond the growth rows looks for no next one.
TEST_F(StreetSceneTest, CountersAtTheirEndsSaturate) {
    constexpr int kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* name;
        int level, exp, nextExp, clearCount;
        int levelAfter, expAfter, clearCountAfter;
    } cases[] = {
        {"a clear at the last count", 12, 2199, 2200, kMax, 1, 0, kMax},
        {"the highest level with experience", kMax, kMax, 15, 0, kMax, kMax, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        girl().level = c.level;
        girl().exp = c.exp;
        girl().nextExp = c.nextExp;
        girl().clearCount = c.clearCount;
        place(0, OldboyStatus::ZOMBIE, 600, -900);
        svd().m_Data.zombieRecords[1].picked = kMax;
        ASSERT_NE(build(), nullptr);
        step();
        street->picking(street->getOldboy(0));
        EXPECT_EQ(girl().level, c.levelAfter);
        EXPECT_EQ(girl().exp, c.expAfter);
        EXPECT_EQ(girl().clearCount, c.clearCountAfter);
        EXPECT_EQ(svd().m_Data.zombieRecords[1].picked, kMax);
    }
}

// A pick is stored at once: points, experience and the zombie kind survive a kill right after.
TEST_F(StreetSceneTest, APickIsCommitted) {
    place(0, OldboyStatus::ZOMBIE, 600, -900);
    svd().m_Data.zombieRecords[1].picked = 1;
    ASSERT_NE(build(), nullptr);
    step();
    const int points = svd().getTrapRecord(ITEM_POINTS)->stock;
    street->picking(street->getOldboy(0));
    ASSERT_GT(svd().getTrapRecord(ITEM_POINTS)->stock, points);

    eng::KeyValueStore::getInstance().close();  // as a kill would leave it
    app::svd::AppSvd stored;
    ASSERT_EQ(stored.Load(), ruk::svd::Svd::RESULT_LOADED);
    EXPECT_EQ(stored.getTrapRecord(ITEM_POINTS)->stock, svd().getTrapRecord(ITEM_POINTS)->stock);
    EXPECT_EQ(stored.m_Data.girl.exp, girl().exp);
    EXPECT_EQ(stored.m_Data.zombieRecords[1].picked, 2);
}

TEST_F(StreetSceneTest, ALevelUpRunsBannerScriptEvolutionUnlockAndReview) {
    // Level 4 to 5: the look changes and trap 8 is offered at level 5.
    girl().level = 4;
    girl().exp = 149;
    girl().nextExp = 150;
    place(0, OldboyStatus::ZOMBIE, 600, -900);
    ASSERT_NE(build(), nullptr);
    step();
    clearRecords();

    street->picking(street->getOldboy(0));
    EXPECT_EQ(girl().level, 5);
    EXPECT_EQ(girl().look, 2);
    EXPECT_EQ(girl().exp, 0);
    EXPECT_EQ(girl().nextExp, 250);
    EXPECT_THAT(analyticsEvents(), Contains("sendEvent(\"実績\", \"レベルアップ\", \"LVL.5\", 5)"));
    // The zombie kind was new: its window holds the banner back.
    EXPECT_TRUE(ZombieDetail::isRunningInstance());
    step();
    EXPECT_EQ(street->getStep(), LevelupStep::SHOW_TELOP);
    ZombieDetail::getInstance()->close();
    run(0.5);
    EXPECT_EQ(sent(event::CLOSE_ZOMBIE_DETAIL), 1);
    EXPECT_EQ(street->getStep(), LevelupStep::TELOP);
    ASSERT_TRUE(LevelupTelop::isRunningInstance());

    LevelupTelop::getInstance()->close();
    for (int n = 0; n < 120 && street->getStep() == LevelupStep::TELOP; ++n) step();
    // The level's episode plays through the player (a missing one ends at once), then the
    // evolution window.
    if (GSPlayer::getInstance()->isPlaying()) {
        EXPECT_EQ(GSPlayer::getInstance()->getScriptName(), "story05");
        run(1.0);
        EXPECT_EQ(street->getStep(), LevelupStep::SCRIPT_PLAYING);
        GSPlayer::getInstance()->stop();
    }
    run(0.2);
    EXPECT_EQ(street->getStep(), LevelupStep::HELD);
    Popup* evolution = openPopup();
    ASSERT_NE(evolution, nullptr);
    EXPECT_EQ(textOf(evolution), "少女が進化しました");
    evolution->close();
    run(0.5);
    EXPECT_EQ(street->getStep(), LevelupStep::HELD);
    Popup* unlock = openPopup();
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(textOf(unlock), "演歌のレコードが\n解放されました");
    EXPECT_EQ(sent(event::CALL_REVIEW), 0);
    unlock->close();
    run(0.5);
    EXPECT_EQ(street->getStep(), LevelupStep::IDLE);
    EXPECT_EQ(sent(event::CALL_REVIEW), 1);
    EXPECT_EQ(sent(event::LEVELUP_FINISH), 1);
    EXPECT_GE(sent(event::UPDATE_NAVIGATOR), 2);
    EXPECT_EQ(sent(event::CALL_ENDING), 0);
}

TEST_F(StreetSceneTest, TheLastLevelClearsTheGameAndCallsTheEnding) {
    ASSERT_NE(buildOneZombieFromTheClear(), nullptr);
    clearRecords();

    street->picking(street->getOldboy(0));
    // Cleared: back to the first row, one clear more.
    EXPECT_EQ(street->getNewLevel(), 13);
    EXPECT_EQ(girl().level, 1);
    EXPECT_EQ(girl().look, 1);
    EXPECT_EQ(girl().nextExp, 15);
    EXPECT_EQ(girl().clearCount, 1);
    EXPECT_THAT(analyticsEvents(), Contains("sendEvent(\"実績\", \"クリア\", \"1回目\", 1)"));

    step();
    ASSERT_TRUE(LevelupTelop::isRunningInstance());
    LevelupTelop::getInstance()->close();
    for (int n = 0; n < 120 && sent(event::CALL_ENDING) == 0; ++n) step();
    ASSERT_EQ(sent(event::CALL_ENDING), 1);
    EXPECT_EQ(street->getStep(), LevelupStep::ENDING);
    EXPECT_EQ(sent(event::CALL_REVIEW), 0);  // no story, evolution, unlock or review

    // The home scene hides the street for the ending; back on it, the sequence closes and the
    // first clear says so, once.
    street->setVisible(false);
    run(0.5);
    EXPECT_EQ(street->getStep(), LevelupStep::ENDING);
    street->setVisible(true);
    step();
    EXPECT_EQ(street->getStep(), LevelupStep::IDLE);
    EXPECT_EQ(sent(event::LEVELUP_FINISH), 1);
    const auto& boxes = eng::Dialogs::getInstance().history();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().request.message, StreetScene::CLEAR_MESSAGE);
}

// The clear is stored before its ending plays; a player who quits during the ending gets the
// ending and the clear message at the next start, and only then the plain street.
TEST_F(StreetSceneTest, AClearWhoseEndingWasNotSeenThroughPlaysItAtTheNextStart) {
    svd().setTutorial(app::svd::AppSvd::TUTORIAL_FINISHED);
    ASSERT_NE(buildOneZombieFromTheClear(), nullptr);
    street->picking(street->getOldboy(0));
    step();
    ASSERT_TRUE(LevelupTelop::isRunningInstance());

    // The player quits; the next start reads everything back from storage.
    eng::KeyValueStore::getInstance().close();
    app::svd::AppSvd stored;
    ASSERT_EQ(stored.Load(), ruk::svd::Svd::RESULT_LOADED);
    EXPECT_EQ(stored.m_Data.girl.clearCount, 1);
    EXPECT_TRUE(app::svd::AppSvd::isEndingUnseen());
    svd().m_Data = stored.m_Data;
    clearRecords();
    ASSERT_NE(build(), nullptr);
    for (int n = 0; n < 120 && sent(event::CALL_ENDING) == 0; ++n) step();
    ASSERT_EQ(sent(event::CALL_ENDING), 1);
    street->setVisible(false);
    run(0.5);
    street->setVisible(true);
    step();
    const auto& boxes = eng::Dialogs::getInstance().history();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().request.message, StreetScene::CLEAR_MESSAGE);
    EXPECT_FALSE(app::svd::AppSvd::isEndingUnseen());

    // Seen through: the start after that is the plain street.
    eng::KeyValueStore::getInstance().close();
    clearRecords();
    ASSERT_NE(build(), nullptr);
    run(1.0);
    EXPECT_EQ(sent(event::CALL_ENDING), 0);
    EXPECT_EQ(street->getStep(), LevelupStep::IDLE);
}

TEST_F(StreetSceneTest, WhileASequenceRunsTouchesAreClaimedAndIgnored) {
    girl().exp = 14;
    place(0, OldboyStatus::ZOMBIE, 600, -900);
    place(1, OldboyStatus::NORMAL, 300, -900);
    svd().m_Data.zombieRecords[1].picked = 1;
    ASSERT_NE(build(), nullptr);
    step();
    street->picking(street->getOldboy(0));
    step();
    ASSERT_NE(street->getStep(), LevelupStep::IDLE);
    tap(onFigure(1));
    run(0.5);
    EXPECT_EQ(slot(1).status, OldboyStatus::NORMAL);
    EXPECT_TRUE(street->getGirl()->canBite());
}

// Two taps in one frame: the finger on the banner begins again elsewhere before its lift. The
// banner's menu held that first touch and took no other while waiting for its end, and the
// mask under the banner swallowed every later tap: the banner never closed.
TEST_F(StreetSceneTest, TheLevelUpBannerClosesAfterATouchOnItWasLost) {
    girl().exp = 14;
    place(0, OldboyStatus::ZOMBIE, 600, -900);
    svd().m_Data.zombieRecords[1].picked = 1;
    ASSERT_NE(build(), nullptr);
    step();
    street->picking(street->getOldboy(0));
    run(2.0);  // slid in and held
    ASSERT_TRUE(LevelupTelop::isRunningInstance());
    ASSERT_EQ(street->getStep(), LevelupStep::TELOP);

    const eng::Vec2 banner = getScreenCenter();
    touchDown(banner);
    touchDown(banner + eng::Vec2(0, -400));  // the same finger, its lift never seen
    touchUp(banner + eng::Vec2(0, -400));
    run(0.5);
    EXPECT_TRUE(LevelupTelop::isRunningInstance()) << "a tap beside the banner closed it";
    tap(banner);
    for (int n = 0; n < 300 && street->getStep() == LevelupStep::TELOP; ++n) step();
    EXPECT_FALSE(LevelupTelop::isRunningInstance());
    EXPECT_NE(street->getStep(), LevelupStep::TELOP);
}

TEST_F(StreetSceneTest, APendingLevelUpFromStoredExperienceIsTakenQuietlyAtStart) {
    girl().exp = 20;  // level 1 needs 15
    ASSERT_NE(build(), nullptr);
    EXPECT_EQ(girl().level, 2);
    EXPECT_EQ(girl().exp, 0);
    run(0.5);
    EXPECT_EQ(street->getStep(), LevelupStep::IDLE);
    EXPECT_FALSE(LevelupTelop::isRunningInstance());
}

}  // namespace
