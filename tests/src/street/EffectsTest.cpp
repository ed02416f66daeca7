/*
 * Runs the street's short-lived effects frame by frame and looks at the nodes they leave in the
 * scene: bite mark, blood, powder screen, shake, countdown balloon and level-up banner. Effects
 * are started as actions or through their own start and show calls, then the fixture's frame
 * helpers move time on at 60 frames a second. Most waits come in pairs, one ending just before a
 * change is due and one just after, so changing an effect's length means changing both counts.
 */
#include "StreetFixture.h"
#include "common/MaskLayer.h"
#include "home/HomeEvents.h"
#include "street/BiteEffect.h"
#include "street/BloodEffect.h"
#include "street/LevelupTelop.h"
#include "street/PinkScreenEffect.h"
#include "street/PopupTimer.h"
#include "street/Shake.h"

#include "engine/event/EventListenerTouch.h"
#include "engine/menu/Menu.h"
#include "engine/text/Label.h"

#include <set>

namespace {

using EffectsTest = test::StreetFixture;

TEST_F(EffectsTest, TheBiteMarkIsOneOfThreePicturesAndGoesAfterAThirdOfASecond) {
    std::set<std::string> seen;
    // The picture differs from bite to bite, so thirty bites are made to see all three. If they
    // are equally likely, the chance of missing one is about 3 * (2/3)^30, or 1 in 60000.
    for (int bite = 0; bite < 30; ++bite) {
        layer()->runAction(BiteEffect::createWithPosition({300, -500}));
        frame();
        auto* mark = dynamic_cast<eng::Sprite*>(layer()->getChildByTag(BiteEffect::TAG_MARK));
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->getPosition(), eng::Vec2(300, -500));
        for (int n = 1; n <= 3; ++n) {
            const std::string frame = "eff" + std::to_string(n) + ".png";
            if (shows(mark, frame)) seen.insert(frame);
        }
        // With the frame above this makes 20 frames, a third of a second, and the mark must still
        // be there; two more and it must be gone.
        frames(19);
        ASSERT_NE(layer()->getChildByTag(BiteEffect::TAG_MARK), nullptr);
        frames(2);
        ASSERT_EQ(layer()->getChildByTag(BiteEffect::TAG_MARK), nullptr);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(EffectsTest, TheBloodSwellsFadesAndGoes) {
    layer()->runAction(BloodEffect::createWithPosition({1242, 208}));
    frame();
    auto* splash = layer()->getChildByTag(BloodEffect::TAG_SPLASH);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getPosition(), eng::Vec2(1242, 208));
    // Casting to int and back leaves only a whole number of degrees unchanged.
    EXPECT_EQ(splash->getRotation(), static_cast<float>(static_cast<int>(splash->getRotation())));
    ASSERT_TRUE(shows(dynamic_cast<eng::Sprite*>(splash->getChildByTag(0)), "blood.png"));
    frames(15);
    EXPECT_GT(splash->getScale(), 3.8f);
    frames(15);
    // The fade is read from the child sprite as displayed opacity, which also takes in any fade
    // applied to its parent.
    EXPECT_LT(splash->getChildByTag(0)->getDisplayedOpacity(), 255);
    frames(12);
    EXPECT_EQ(layer()->getChildByTag(BloodEffect::TAG_SPLASH), nullptr);
}

TEST_F(EffectsTest, ThePowderScreenTakesEveryTouchAndSignalsItsEnd) {
    int* closed = countEvent(mirel::event::ITEM_USE_CLOSE);
    int below = 0;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    // Counts the touch and claims it in one expression, since the count is above 0 after the
    // increment. It stands for whatever lies under the mask.
    listener->onTouchBegan = [&below](eng::Touch*, eng::Event*) { return ++below > 0; };
    scene()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer());

    auto* effect = PinkScreenEffect::create();
    ASSERT_NE(effect, nullptr);
    MaskLayer* mask = effect->getLayer();
    mask->retain();  // looked at after the effect has let it go
    scene()->runAction(effect);
    frame();
    EXPECT_EQ(mask->getParent(), scene());
    // The largest 32-bit int, so no sibling can have a higher order and cover the mask.
    EXPECT_EQ(mask->getLocalZOrder(), 0x7fffffff);
    tap({600, 1000});
    tap({100, 2000});
    EXPECT_EQ(below, 0);

    // The two waits bracket the 2.2 s end: the close event must be missing after the first and
    // sent exactly once after the second.
    frames(120);
    EXPECT_EQ(*closed, 0);
    frames(15);
    EXPECT_EQ(*closed, 1) << "after 2.2 s";
    EXPECT_EQ(mask->getParent(), nullptr);
    mask->release();
    // The same tap that was swallowed before now reaches the layer, which shows that the mask took
    // its listener with it.
    tap({600, 1000});
    EXPECT_EQ(below, 1);
}

TEST_F(EffectsTest, AShakeStaysWithinItsStrengthAndPutsTheTargetBack) {
    auto* node = eng::Node::create();
    layer()->addChild(node);
    node->setPosition(100, -100);
    // One second long, up to 5 sideways and 2 up or down. The ranges below are half open: the
    // lower bound can be reached, the upper one cannot.
    node->runAction(Shake::create(1.f, 5.f, 2.f));
    bool moved = false;
    for (int i = 0; i < 50; ++i) {
        frame();
        const eng::Vec2 p = node->getPosition();
        ASSERT_GE(p.x, 95.f);
        ASSERT_LT(p.x, 105.f);
        ASSERT_GE(p.y, -102.f);
        ASSERT_LT(p.y, -98.f);
        // A shake that never moved would pass all the range checks, so a real displacement has to
        // be seen as well.
        moved = moved || p != eng::Vec2(100, -100);
    }
    EXPECT_TRUE(moved);
    // 50 + 20 frames go past the one second, after which the exact starting place must be back,
    // with no drift.
    frames(20);
    EXPECT_EQ(node->getPosition(), eng::Vec2(100, -100));
}

TEST_F(EffectsTest, TheBalloonShowsTheLargestWholeUnitLeft) {
    struct Case {
        double left;
        const char* text;
    };
    // Starting on a half second makes some cases borrow: 58.9 s later the microseconds are 400000,
    // fewer than the start's 500000.
    const SvdTime start{1766400000, 500000};
    // The seconds shown are the whole seconds left plus one, and the unit is chosen after that:
    // 58.9 gives 59 seconds, 59.0 gives 60 and so one minute, 3598 gives 3599 and still 59
    // minutes, 3599.2 gives one hour. A passed end shows one second, never zero or less.
    for (const Case c :
         {Case{0.4, "1秒"}, Case{1.0, "2秒"}, Case{1.2, "2秒"}, Case{58.9, "59秒"}, Case{59.0, "1分"},
          Case{59.5, "1分"}, Case{59.99, "1分"}, Case{119.5, "2分"}, Case{3598.0, "59分"},
          Case{3599.2, "1時間"}, Case{3600.0, "1時間"}, Case{7300.0, "2時間"}, Case{-30.0, "1秒"}}) {
        SCOPED_TRACE(c.left);
        const auto total =
            static_cast<int64_t>(start.sec) * 1000000 + start.usec + static_cast<int64_t>(c.left * 1e6);
        const SvdTime end{static_cast<int32_t>(total / 1000000), static_cast<int32_t>(total % 1000000)};
        EXPECT_EQ(PopupTimer::timeText(start, end), c.text);
    }
}

TEST_F(EffectsTest, TheBalloonCallsBackOnceWhenTheClockReachesTheTimeItPointsTo) {
    PopupTimer* timer = PopupTimer::create();
    layer()->addChild(timer);
    SvdTime end = later(90);
    int calls = 0;
    // The timer keeps the address of end, not its value, so end has to outlive the counting.
    timer->start(&end, [&] { ++calls; });
    auto* label = timer->getLabel();
    EXPECT_EQ(label->getString(), "1分");
    frames(60);
    EXPECT_EQ(calls, 0);

    // Rewritten where it lives: the balloon reads it through its pointer.
    end = later(2.5);
    frame();
    EXPECT_EQ(label->getString(), "3秒");
    // 141 frames since the rewrite are 2.35 s, short of 2.5; twenty more make about 2.68 s.
    frames(140);
    EXPECT_EQ(calls, 0);
    frames(20);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timer->isCounting());
    EXPECT_FALSE(timer->isVisible());
    frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(EffectsTest, ABalloonStartedOnAPassedTimeCallsBackInStart) {
    PopupTimer* timer = PopupTimer::create();
    layer()->addChild(timer);
    SvdTime end = later(-10);
    int calls = 0;
    timer->start(&end, [&] { ++calls; });
    // No frame has run yet: the callback comes from inside start, so a caller must have its own
    // state ready before calling it.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timer->isCounting());
    timer->start(&end, nullptr);
    EXPECT_FALSE(timer->isCounting()) << "no callback is fine";
}

class LevelupTelopTest : public test::StreetFixture {
protected:
    // Looked up afresh at each use, because a closed banner is gone and the next show builds
    // another. Null if the menu is missing.
    static eng::Node* banner() {
        auto* menu = LevelupTelop::getInstance()->getChildByTag(PopupBase::TAG_MENU);
        return menu ? menu->getChildByTag(LevelupTelop::TAG_BUTTON) : nullptr;
    }
    static eng::Node* menu() { return LevelupTelop::getInstance()->getChildByTag(PopupBase::TAG_MENU); }
};

TEST_F(LevelupTelopTest, TheBannerSlidesInWithItsFanfareAndATapSendsItOut) {
    EXPECT_FALSE(LevelupTelop::isRunningInstance());
    LevelupTelop::show();
    EXPECT_TRUE(LevelupTelop::isRunningInstance());
    EXPECT_EQ(effectsPlayed("sound/tympani-roll1.mp3"), 1);
    EXPECT_EQ(effectsPlayed("sound/strike.mp3"), 0) << "no window sound";
    ASSERT_NE(banner(), nullptr);
    EXPECT_EQ(banner()->getScale(), 2.f);
    EXPECT_EQ(menu()->getPositionX(), eng::Director::getInstance().getVisibleSize().width);
    // The menu starts one screen width to the right and has to rest at exactly 0 within these 70
    // frames.
    frames(70);
    EXPECT_EQ(menu()->getPosition(), eng::Vec2(0, 0));

    tap(centreOf(banner()));
    frames(30);
    EXPECT_LT(menu()->getPositionX(), 0.f) << "it slides out to the left";
    EXPECT_TRUE(LevelupTelop::isRunningInstance()) << "the window fades after the slide";
    ASSERT_TRUE(runUntil([] { return !LevelupTelop::isRunningInstance(); }, 120));
    EXPECT_EQ(effectsPlayed("sound/strike.mp3"), 0);
}

TEST_F(LevelupTelopTest, ATapWhileItSlidesInTurnsItRoundAtOnce) {
    LevelupTelop::show();
    frames(20);
    const float sliding = menu()->getPositionX();
    ASSERT_GT(sliding, 0.f);
    tap(centreOf(banner()));
    const float turned = menu()->getPositionX();
    EXPECT_LT(turned, sliding);
    frames(2);
    EXPECT_LT(menu()->getPositionX(), turned) << "it keeps going left";
    EXPECT_FALSE(dynamic_cast<eng::Menu*>(menu())->isEnabled());
    // 84 frames since show, longer than the 70 in which the opening ends in the test above. Its
    // end must not enable the menu again while the banner is leaving.
    frames(62);
    ASSERT_TRUE(LevelupTelop::isRunningInstance());
    EXPECT_FALSE(dynamic_cast<eng::Menu*>(menu())->isEnabled())
        << "the end of the opening does not enable it";
    ASSERT_TRUE(runUntil([] { return !LevelupTelop::isRunningInstance(); }, 120));

    // A new level-up makes a new banner.
    LevelupTelop::show();
    EXPECT_TRUE(LevelupTelop::isRunningInstance());
    // The new banner must not inherit the disabled menu of the old one: once open, it takes a tap
    // and closes.
    frames(70);
    tap(centreOf(banner()));
    EXPECT_TRUE(runUntil([] { return !LevelupTelop::isRunningInstance(); }, 120));
}

}  // namespace
