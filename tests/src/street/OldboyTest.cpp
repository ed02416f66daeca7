/*
 * Follows an old man through his life: free, walking, bitten and crouching under a countdown,
 * zombie, kicked away and free again. The actor writes its state into a ZOldboyState that the test
 * owns and reads it back from there, so the tests check the record as often as the picture, and
 * the record has to outlive the actor. entry fills a free slot, bitten and crouch start the
 * countdown, the wall clock turns him into a zombie, and picking kicks him out. Records built by
 * hand stand for a street loaded from a save.
 */
#include "StreetFixture.h"
#include "home/HomeEvents.h"
#include "street/BloodEffect.h"
#include "street/PopupTimer.h"
#include "street/ZOldboy.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

class OldboyTest : public test::StreetFixture {
protected:
    // The actor keeps the address of state, so callers pass a record that stays in place until he
    // is removed.
    ZOldboy* addOldboy(ZOldboyState& state) {
        ZOldboy* oldboy = ZOldboy::create(&state);
        if (oldboy) layer()->addChild(oldboy);
        return oldboy;
    }
    // A walking old man standing still at `at`, as a tap finds him.
    ZOldboy* standingAt(ZOldboyState& state, const eng::Vec2& at) {
        state = record(OldboyStatus::NORMAL);
        ZOldboy* oldboy = addOldboy(state);
        oldboy->stopMove();
        oldboy->setPosition(at);
        return oldboy;
    }
    // Bitten by the heroine now; the crouch begins 0.5 s later.
    ZOldboy* bittenWith(ZOldboyState& state, int duration) {
        state = record(OldboyStatus::FREE, 2, 3, duration);
        ZOldboy* oldboy = addOldboy(state);
        oldboy->entry(0, 2, 3, duration);
        oldboy->bitten();
        oldboy->crouch();
        return oldboy;
    }
    // Just after the visible area's bottom edge, by one sprite height.
    static float exitLine(const ZOldboy* oldboy) {
        return -(ZActor::getVisibleArea().getMaxY() + oldboy->getSprite()->getBoundingBox().size.height);
    }
    static size_t spriteActions(const ZOldboy* oldboy) {
        return oldboy->getSprite()->getNumberOfRunningActions();
    }
};

TEST_F(OldboyTest, WithoutAStateRecordThereIsNoOldMan) {
    EXPECT_EQ(ZOldboy::create(nullptr), nullptr);
}

TEST_F(OldboyTest, HeIsNamedForTheTutorialsArrowAndCarriesAHiddenBalloon) {
    m_oldboys[0] = record(OldboyStatus::FREE);
    ZOldboy* oldboy = addOldboy(m_oldboys[0]);
    EXPECT_EQ(oldboy->getName(), "oldboy");
    EXPECT_EQ(layer()->getChildByName("oldboy"), oldboy);
    ASSERT_NE(oldboy->getTimer(), nullptr);
    EXPECT_EQ(oldboy->getTimer()->getPosition(), eng::Vec2(0, 224));
    EXPECT_FALSE(oldboy->getTimer()->isVisible());
}

TEST_F(OldboyTest, AWalkingOldManCrossesPastTheBottomAndReentersAtTheTop) {
    ZOldboyState& state = m_oldboys[0];
    state = record(OldboyStatus::FREE);
    ZOldboy* oldboy = addOldboy(state);
    // Four numbers go into the record: trap 4, old man 2, zombie 5 and a countdown of 60 seconds.
    // The pictures are chosen by the second and third.
    oldboy->entry(4, 2, 5, 60);
    EXPECT_EQ(state.status, OldboyStatus::NORMAL);
    EXPECT_EQ(state.trapId, 4);
    EXPECT_EQ(state.oldboyId, 2);
    EXPECT_EQ(state.zombieId, 5);
    EXPECT_EQ(state.duration, 60);
    EXPECT_FLOAT_EQ(oldboy->getPositionY(), kTopMargin) << "he enters at the top edge";
    EXPECT_GE(oldboy->getPositionX(), -64.f);
    EXPECT_LT(oldboy->getPositionX(), 256.f);
    EXPECT_TRUE(oldboy->isVisible());

    const float exit = exitLine(oldboy);
    int entries = 0;
    float lowest = oldboy->getPositionY();
    float previousY = lowest;
    float previousX = oldboy->getPositionX();
    // Three minutes of walking, checked in every frame.
    for (int i = 0; i < 60 * 180; ++i) {
        frame();
        const eng::Vec2 p = oldboy->getPosition();
        ASSERT_TRUE(oldboy->isNormal()) << "he never leaves by himself";
        if (p.y > previousY + 0.01f) {
            // He only goes up by coming back at the top, and only from past the exit line.
            ++entries;
            // lowest still holds the deepest point of the crossing that just ended, because it is
            // reset only two lines further down. Moving that reset up would compare the top edge
            // with the exit line.
            EXPECT_LE(lowest, exit);
            EXPECT_FLOAT_EQ(p.y, kTopMargin);
            lowest = p.y;
        } else {
            // Skipped on re-entry, when he jumps back to the left side and x may well fall.
            ASSERT_GE(p.x, previousX - 0.01f) << "each leg heads down and to the right";
        }
        lowest = std::min(lowest, p.y);
        previousY = p.y;
        previousX = p.x;
        ASSERT_EQ(state.x, p.x);
        ASSERT_EQ(state.y, p.y);
    }
    // Counts returns only, not the first entry, so he has crossed the whole street at least twice.
    EXPECT_GE(entries, 2);
}

TEST_F(OldboyTest, TheLongestCrouchEndsAtTheLastStorableSecond) {
    m_oldboys[0] = record(OldboyStatus::FREE, 2, 3);
    ZOldboy* oldboy = addOldboy(m_oldboys[0]);
    // Added to the current second, this duration would overflow 32 bits and end the countdown in
    // the past. The end is held at the largest second instead.
    oldboy->entry(0, 2, 3, std::numeric_limits<int32_t>::max());
    oldboy->bitten();
    oldboy->crouch();
    EXPECT_EQ(m_oldboys[0].endTime.sec, std::numeric_limits<int32_t>::max());
    // 40 frames go past the half second before the crouch, so the countdown is really being read
    // when the state is checked.
    frames(40);
    EXPECT_TRUE(oldboy->isCrouch()) << "no wrap into the past, so no zombie at once";
    EXPECT_TRUE(oldboy->getTimer()->isCounting());
}

// A stored place that is not a number or far outside the street is brought back into it, so
// the old man walks into view again instead of holding his slot for good.
TEST_F(OldboyTest, AnAbsurdStoredPlaceIsBroughtIntoTheStreet) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        // Not a number, huge, infinite, and one case where only y is bad. Ordinary comparisons
        // with a NaN are false, so a plain range test written the wrong way round would let it
        // through.
        float x, y;
    } cases[] = {{nan, nan}, {1e30f, -1e30f}, {-1e30f, 1e30f}, {inf, -inf}, {400.f, -1e30f}};
    // Both areas, and the edges beyond them where old men walk in and out.
    const eng::Rect& a = ZActor::getActiveArea();
    const eng::Rect& v = ZActor::getVisibleArea();
    const float left = std::min(a.getMinX(), v.getMinX()) - 512.f;
    const float bottom = std::min(a.getMinY(), v.getMinY()) - 512.f;
    // The box around both areas, widened by 512 on each side. Its y grows downwards, which is why
    // the positions below are tested with y negated.
    const eng::Rect street(left, bottom, std::max(a.getMaxX(), v.getMaxX()) + 512.f - left,
                           std::max(a.getMaxY(), v.getMaxY()) + 512.f - bottom);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        m_oldboys[0] = record(OldboyStatus::NORMAL, 1, 1, 30, now(), c.x, c.y);
        ZOldboy* oldboy = addOldboy(m_oldboys[0]);
        const eng::Vec2 p = oldboy->getPosition();
        EXPECT_TRUE(street.containsPoint({p.x, -p.y})) << p.x << ", " << p.y;
        // Also fails for a NaN left in the record, since NaN equals nothing, not even itself.
        EXPECT_EQ(m_oldboys[0].x, p.x) << "stored as placed";
        EXPECT_EQ(m_oldboys[0].y, p.y);
        bool seen = false;
        // Up to two minutes, and it stops as soon as he is in view.
        for (int i = 0; i < 60 * 120 && !seen; ++i) {
            frame();
            const eng::Vec2 at = oldboy->getPosition();
            seen = ZActor::getVisibleArea().containsPoint({at.x, -at.y});
        }
        EXPECT_TRUE(seen) << "he walks into view again";
        // The next case overwrites the same record, so the actor using it has to go first.
        oldboy->removeFromParentAndCleanup(true);
    }
    // The counterpart to the cases above: a valid place must come back untouched, not merely
    // close.
    m_oldboys[0] = record(OldboyStatus::NORMAL, 1, 1, 30, now(), 123.f, -456.f);
    EXPECT_EQ(addOldboy(m_oldboys[0])->getPosition(), eng::Vec2(123.f, -456.f))
        << "a place in the street stays";
}

TEST_F(OldboyTest, EachLegEndsOneUnitPastTheExitLine) {
    m_oldboys[0] = record(OldboyStatus::FREE);
    ZOldboy* oldboy = addOldboy(m_oldboys[0]);
    oldboy->entry(0, 1, 1, 30);
    const float exit = exitLine(oldboy);
    // At most a minute for one crossing. The first frame below the line may still be on the way to
    // the end of the leg, so two more let him finish it.
    ASSERT_TRUE(runUntil([&] { return oldboy->getPositionY() < exit; }, 60 * 60));
    frames(2);
    // Past the line he is re-entered at the top by the next leg, so look at the frame before.
    EXPECT_TRUE(oldboy->getPositionY() == kTopMargin || oldboy->getPositionY() == exit - 1.f);
}

TEST_F(OldboyTest, ABittenOldManCrouchesHalfASecondLaterUnderHisCountdown) {
    int* crouched = countEvent(mirel::event::CROUCH_OLDBOY);
    ZOldboy* oldboy = bittenWith(m_oldboys[0], 30);
    const ZOldboyState& state = m_oldboys[0];
    EXPECT_EQ(state.status, OldboyStatus::CROUCH) << "he counts as crouching at once";
    // Both times count from the bite, not from the crouch half a second later: the countdown is
    // already running while he stands there stunned.
    EXPECT_EQ(state.startTime.sec, now().sec);
    EXPECT_EQ(state.startTime.usec, now().usec);
    EXPECT_EQ(state.endTime.sec, now().sec + 30);
    EXPECT_EQ(state.endTime.usec, now().usec);
    frames(2);
    EXPECT_TRUE(shows(oldboy->getSprite(), "oldboy_02_attacked.png"));

    // 28 frames are 0.47 s, too early for the crouch; 34 are 0.57 s, and by then event and balloon
    // must be there.
    frames(26);
    EXPECT_EQ(*crouched, 0);
    EXPECT_FALSE(oldboy->getTimer()->isVisible());
    frames(6);
    EXPECT_EQ(*crouched, 1);
    EXPECT_TRUE(oldboy->getTimer()->isVisible());
    EXPECT_TRUE(oldboy->getTimer()->isCounting());
    // The picture follows one frame after the event.
    frame();
    EXPECT_TRUE(shows(oldboy->getSprite(), "oldboy_02_crouch.png"));
}

TEST_F(OldboyTest, TheCountdownTurnsHimIntoAZombieExactlyWhenTheWallClockReachesItsEnd) {
    ZOldboy* oldboy = bittenWith(m_oldboys[0], 10);
    // Past the half second of the bite, so the balloon is counting before the clock is touched.
    frames(40);
    const SvdTime end = m_oldboys[0].endTime;

    // One microsecond short of the end. frame(0) runs the scene without letting time pass, so only
    // the clock set here can cause the turn.
    setClock(SvdTime{end.sec, end.usec - 1});
    frame(0);
    EXPECT_TRUE(oldboy->isCrouch()) << "not before the end";
    setClock(end);
    frame(0);
    EXPECT_TRUE(oldboy->isZombie());
    EXPECT_FALSE(oldboy->getTimer()->isVisible());
    // The picture number is the zombie id from the record, 3, not the old man's 2.
    EXPECT_TRUE(shows(oldboy->getSprite(), "zombie_03.png"));
    EXPECT_FALSE(oldboy->getSprite()->isFlippedX()) << "zombies face left";
}

TEST_F(OldboyTest, AClockThatJumpedPastTheEndTurnsHimInTheNextFrame) {
    ZOldboy* oldboy = bittenWith(m_oldboys[0], 3600);
    frames(40);
    // Two days against a countdown of one hour. A timer that added up frame times would still have
    // nearly the whole hour left.
    eng::Clock::advance(2 * 86400.0);
    frame(0);
    EXPECT_TRUE(oldboy->isZombie());
}

TEST_F(OldboyTest, ARewrittenEndTimeCountsAtOnce) {
    // The powder moves the end of every countdown to just after now.
    ZOldboy* oldboy = bittenWith(m_oldboys[0], 3600);
    frames(40);
    // Only the record is written and nobody tells the actor. 1.1 s are 66 frames, so he still
    // crouches after 60 and has turned after 70.
    m_oldboys[0].endTime = later(1.1);
    frames(60);
    EXPECT_TRUE(oldboy->isCrouch());
    frames(10);
    EXPECT_TRUE(oldboy->isZombie());
}

TEST_F(OldboyTest, ShortCountdowns) {
    struct Case {
        int duration;
        bool zombieAtOnce;
        bool balloon;
        bool shaking;
    };
    // The crouch begins about 0.5 s after the bite. A duration of 0 is over by then, so he turns
    // without showing a balloon; 1 leaves about half a second with a balloon but no shaking; 2
    // leaves 1.5 s and has both.
    for (const Case c :
         {Case{0, true, false, false}, Case{1, false, true, false}, Case{2, false, true, true}}) {
        SCOPED_TRACE("duration " + std::to_string(c.duration));
        ZOldboyState state{};
        int* crouched = countEvent(mirel::event::CROUCH_OLDBOY);
        ZOldboy* oldboy = bittenWith(state, c.duration);
        bool zombieAtEvent = false;
        // Notes his state at the very moment of the event, since the count alone cannot show
        // whether event or turn came first.
        eng::Director::getInstance().getEventDispatcher()->addCustomEventListener(
            mirel::event::CROUCH_OLDBOY, [&](eng::EventCustom*) { zombieAtEvent = oldboy->isZombie(); });
        frames(31);
        EXPECT_EQ(*crouched, 1);
        EXPECT_FALSE(zombieAtEvent) << "the event comes before the turn";
        EXPECT_EQ(oldboy->isZombie(), c.zombieAtOnce);
        EXPECT_EQ(oldboy->getTimer()->isVisible(), c.balloon);
        if (!c.zombieAtOnce) {
            // Shaking adds a second action to the sprite. A zombie's sprite is left out of the
            // count.
            EXPECT_EQ(spriteActions(oldboy), c.shaking ? 2u : 1u);
        }
        // The listener refers to variables of this pass, so it must go before they do. This drops
        // every listener for the event, which is why countEvent is called anew in each pass.
        eng::Director::getInstance().getEventDispatcher()->removeCustomEventListeners(
            mirel::event::CROUCH_OLDBOY);
        // state lives only for this pass, so the actor holding its address is removed before it
        // ends.
        oldboy->removeFromParent();
    }
}

TEST_F(OldboyTest, AStoredStreetComesBackInTheStatesItWasLeftIn) {
    const SvdTime past = later(-7200);
    const SvdTime recent = later(-5);
    struct Slot {
        ZOldboyState state;
        OldboyStatus expected;
        bool visible;
        bool counting;
    };
    // Only the start and the length vary, so a slot's outcome depends on whether start plus
    // duration has been reached.
    const auto crouching = [](SvdTime start, int duration) {
        return record(OldboyStatus::CROUCH, 3, 4, duration, start, 500, -700);
    };
    // Times decide the crouching slots: started 5 s ago for 60 leaves 55, and 600 s ago for 3600
    // leaves 3000, so both go on counting. Started 5 s ago for 5 ends exactly now, which already
    // counts as over. A kick cut short by leaving, and any status number that is not a known
    // state, come back as a free slot.
    std::vector<Slot> slots = {
        {record(OldboyStatus::FREE), OldboyStatus::FREE, false, false},
        {record(OldboyStatus::NORMAL, 1, 1, 30, now(), 321, -654), OldboyStatus::NORMAL, true, false},
        {record(OldboyStatus::NORMAL, 5, 2), OldboyStatus::NORMAL, true, false},
        {crouching(recent, 60), OldboyStatus::CROUCH, true, true},
        {crouching(later(-600), 3600), OldboyStatus::CROUCH, true, true},
        {crouching(past, 60), OldboyStatus::ZOMBIE, true, false},
        {crouching(recent, 5), OldboyStatus::ZOMBIE, true, false},
        {crouching(past, 0), OldboyStatus::ZOMBIE, true, false},
        {record(OldboyStatus::ZOMBIE, 2, 7), OldboyStatus::ZOMBIE, true, false},
        {record(OldboyStatus::ZOMBIE, 4, 9, 30, past), OldboyStatus::ZOMBIE, true, false},
        {record(OldboyStatus::VANISH), OldboyStatus::FREE, false, false},
        {record(OldboyStatus::VANISH, 2, 2), OldboyStatus::FREE, false, false},
        {record(static_cast<OldboyStatus>(5)), OldboyStatus::FREE, false, false},
        {record(static_cast<OldboyStatus>(-1)), OldboyStatus::FREE, false, false},
        {record(static_cast<OldboyStatus>(99)), OldboyStatus::FREE, false, false},
    };
    // The loops below index both lists together, so a slot added on one side only has to stop the
    // test here.
    ASSERT_EQ(slots.size(), m_oldboys.size());
    for (size_t i = 0; i < slots.size(); ++i) m_oldboys[i] = slots[i].state;

    std::vector<ZOldboy*> street;
    // No entry, bitten or crouch: create alone has to restore the state from the record.
    for (auto& state : m_oldboys) street.push_back(addOldboy(state));
    for (size_t i = 0; i < slots.size(); ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        ASSERT_NE(street[i], nullptr);
        EXPECT_EQ(m_oldboys[i].status, slots[i].expected) << "at once, before any frame";
        EXPECT_EQ(street[i]->isVisible(), slots[i].visible);
        EXPECT_EQ(street[i]->getTimer()->isCounting(), slots[i].counting);
        // A restored countdown shows its balloon at once, without the half second that follows a
        // fresh bite.
        EXPECT_EQ(street[i]->getTimer()->isVisible(), slots[i].counting);
    }
    EXPECT_EQ(street[1]->getPosition(), eng::Vec2(321, -654)) << "he walks on from where he was";
    frame();
    EXPECT_TRUE(shows(street[8]->getSprite(), "zombie_07.png"));
    frames(120);
    // Two seconds on, slot 3 has about 53 s left and the restored zombie is still one: nothing
    // changes state late.
    EXPECT_EQ(m_oldboys[3].status, OldboyStatus::CROUCH);
    EXPECT_EQ(m_oldboys[8].status, OldboyStatus::ZOMBIE);
}

TEST_F(OldboyTest, ADropOutsideTheStreetSlidesBackInHalfASecond) {
    // Bitten where he entered, above the street: he first slides down into it.
    ZOldboy* oldboy = bittenWith(m_oldboys[0], 600);
    // 30 frames until the crouch, then 10 into the slide. The next 30 take him past its half
    // second.
    frames(40);
    EXPECT_TRUE(oldboy->isAdjusting());
    frames(30);
    EXPECT_FALSE(oldboy->isAdjusting());
    oldboy->setPosition(600, -900);
    // Half the picture as drawn, the trimmed width times the base scale. It is the closest his
    // centre may come to the left edge.
    const float halfWidth =
        oldboy->getSprite()->getSpriteFrame()->getRect().size.width * oldboy->getBaseScale() / 2;

    ASSERT_TRUE(oldboy->dragStart(touchAt(onScreen({600, -900})).get()));
    // A place beyond both the left edge and the bottom, so both coordinates need correcting. While
    // dragging he may leave the street freely.
    oldboy->dragMove(touchAt(onScreen({-150, -1900})).get());
    EXPECT_EQ(oldboy->getPosition(), eng::Vec2(-150, -1900));
    EXPECT_EQ(oldboy->getLocalZOrder(), ZActor::depthFor(-1900)) << "the depth follows the finger";
    // The record still holds the place set before the drag, so a game closed in mid-drag would
    // bring him back there.
    EXPECT_EQ(m_oldboys[0].x, 600.f) << "nothing is stored while dragging";

    oldboy->dragEnd(touchAt(onScreen({-150, -1900})).get());
    EXPECT_TRUE(oldboy->isAdjusting());
    EXPECT_FALSE(oldboy->dragStart(touchAt(onScreen({-150, -1900})).get())) << "no drag while sliding back";
    // A third of a second into the slide he must be strictly between drop and target, which a jump
    // to the target would fail. 15 more frames complete it.
    frames(20);
    EXPECT_GT(oldboy->getPositionX(), -150.f);
    EXPECT_LT(oldboy->getPositionX(), halfWidth);
    frames(15);
    // Each coordinate goes to its nearest allowed value: -150 becomes half his width and -1900 the
    // bottom of the street.
    const eng::Vec2 inside{halfWidth, -kStreetHeight};
    EXPECT_EQ(oldboy->getPosition(), inside);
    EXPECT_FALSE(oldboy->isAdjusting());
    EXPECT_FALSE(oldboy->isDragging());
    EXPECT_EQ(m_oldboys[0].x, inside.x) << "stored once settled";
    EXPECT_EQ(m_oldboys[0].y, inside.y);
    EXPECT_TRUE(oldboy->dragStart(touchAt(onScreen(inside)).get()));
}

TEST_F(OldboyTest, ADropInsideTheStreetStaysWhereItFell) {
    ZOldboy* oldboy = bittenWith(m_oldboys[0], 600);
    frames(70);
    oldboy->setPosition(600, -900);
    // The finger lands 10 right of him and 20 above. Let go at (410, -1180), he stands at (400,
    // -1200), so he does not jump to the finger when picked up.
    ASSERT_TRUE(oldboy->dragStart(touchAt(onScreen({610, -880})).get()));
    oldboy->dragMove(touchAt(onScreen({410, -1180})).get());
    oldboy->dragEnd(touchAt(onScreen({410, -1180})).get());
    EXPECT_FALSE(oldboy->isAdjusting());
    EXPECT_FALSE(oldboy->isDragging());
    EXPECT_EQ(oldboy->getPosition(), eng::Vec2(400, -1200)) << "the finger's offset is kept";
    EXPECT_EQ(m_oldboys[0].x, 400.f);
    EXPECT_EQ(m_oldboys[0].y, -1200.f);
}

TEST_F(OldboyTest, AKickedZombieSpinsToTheCornerBleedsAndFreesTheSlot) {
    int* kicked = countEvent(mirel::event::KICKED_ZOMBIE);
    m_oldboys[0] = record(OldboyStatus::ZOMBIE, 1, 2);
    ZOldboy* oldboy = addOldboy(m_oldboys[0]);
    oldboy->setPosition(600, -900);
    const int depth = oldboy->getLocalZOrder();
    // Record and event change inside this call, before any frame, so the kick counts even if the
    // flight is never shown to its end.
    oldboy->picking();
    EXPECT_EQ(m_oldboys[0].status, OldboyStatus::VANISH);
    EXPECT_EQ(*kicked, 1);
    EXPECT_FALSE(oldboy->isTouch(touchAt(onScreen({600, -850})).get())) << "a flying zombie takes no taps";

    frames(25);
    // Depth normally follows y, and he is flying upwards; recomputing it would push him behind
    // actors he passes.
    EXPECT_EQ(oldboy->getLocalZOrder(), depth) << "he keeps his depth in flight";
    EXPECT_GT(oldboy->getSprite()->getRotation(), 360.f) << "he spins more than once";
    // The splash marks the end of the flight, so it is awaited instead of counting frames exactly.
    ASSERT_TRUE(runUntil([&] { return layer()->getChildByTag(BloodEffect::TAG_SPLASH) != nullptr; }, 40));
    EXPECT_EQ(layer()->getChildByTag(BloodEffect::TAG_SPLASH)->getPosition(),
              eng::Vec2(kStreetWidth, kTopMargin));
    // He stops 64 short of the corner each way, while the blood is placed on the corner itself.
    EXPECT_EQ(oldboy->getPosition(), eng::Vec2(kStreetWidth - 64, kTopMargin - 64));
    EXPECT_TRUE(oldboy->isFree());
    EXPECT_FALSE(oldboy->isVisible());
    // The actor stays in the layer for the next entry, so rotation left over from the flight would
    // tilt the next old man.
    EXPECT_EQ(oldboy->getSprite()->getRotation(), 0.f) << "the sprite is put back for the next old man";
}

TEST_F(OldboyTest, OnlyOldMenOnTheStreetAreTouched) {
    struct Case {
        OldboyStatus status;
        bool touched;
    };
    for (const Case c : {Case{OldboyStatus::FREE, false}, Case{OldboyStatus::NORMAL, true},
                         Case{OldboyStatus::CROUCH, true}, Case{OldboyStatus::ZOMBIE, true}}) {
        SCOPED_TRACE(static_cast<int>(c.status));
        // 600 seconds keep the crouching case from turning into a zombie during the test.
        ZOldboyState state = record(c.status, 1, 1, 600);
        ZOldboy* oldboy = addOldboy(state);
        oldboy->stopMove();
        oldboy->setPosition(600, -900);
        frame();
        // 40 above his feet is on his body; 500 above is well over his head.
        EXPECT_EQ(oldboy->isTouch(touchAt(onScreen({600, -860})).get()), c.touched);
        EXPECT_FALSE(oldboy->isTouch(touchAt(onScreen({600, -400})).get()));
        // Removed while state still exists, and so that one actor at a time stands at this spot.
        oldboy->removeFromParent();
    }
}

TEST_F(OldboyTest, HisTouchAreaIsTheTrimmedPictureWhereItIsDrawn) {
    // Kind 4's standing picture is trimmed 8 pixels off centre to the left.
    ZOldboyState state = record(OldboyStatus::NORMAL, 4);
    ZOldboy* oldboy = addOldboy(state);
    oldboy->stopMove();
    oldboy->setPosition(600, -900);
    oldboy->playStopAnimation();
    frame();
    eng::SpriteFrame* picture =
        eng::SpriteFrameCache::getInstance().getSpriteFrameByName("oldboy_04_stop.png");
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(shows(oldboy->getSprite(), "oldboy_04_stop.png"));
    for (const bool facingRight : {false, true}) {
        SCOPED_TRACE(facingRight ? "facing right" : "facing left");
        facingRight ? oldboy->flipRight() : oldboy->flipLeft();
        const eng::Rect box = oldboy->getBoundingBox();
        // The area is the trimmed picture at twice its size.
        EXPECT_FLOAT_EQ(box.size.width, picture->getRect().size.width * 2);
        EXPECT_FLOAT_EQ(box.size.height, picture->getRect().size.height * 2);
        // 8 pixels off centre, doubled, are 16, and the flip mirrors them: left when facing left,
        // right when facing right. The box is relative to his feet, so 0 would be the centre.
        EXPECT_NEAR(box.getMidX(), facingRight ? 16.f : -16.f, 0.01f) << "where the picture is drawn";
        // 2 inside the outer edge on the shifted side. A box of the same width centred on his feet
        // would end 16 earlier and miss this point, so the tap proves that the shift is used.
        const float edge = facingRight ? box.getMaxX() - 2 : box.getMinX() + 2;
        EXPECT_TRUE(oldboy->isTouch(touchAt(onScreen({600 + edge, -800})).get()));
    }
}

}  // namespace
