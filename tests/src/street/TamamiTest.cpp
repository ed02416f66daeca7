/*
 * Checks how ZTamami walks, turns and raises her balloon when reminded with setTrapTweet or sent
 * to kick with attack, and how ZPrimeMinister makes a timed walk. SetUp puts a hidden Tamami and a
 * zombie on the fixture's layer; a test then gives an order, runs a number of frames and compares
 * position, picture and flags with fixed values. The frame counts are part of the check: with too
 * few she is still on her way, with too many she has gone on to her next step. A reminder stays in
 * force across a kick and decides whether she leaves or returns afterwards.
 */
#include "StreetFixture.h"
#include "street/ZOldboy.h"
#include "street/ZPrimeMinister.h"
#include "street/ZTamami.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/text/Label.h"

namespace {

class TamamiTest : public test::StreetFixture {
protected:
    void SetUp() override {
        StreetFixture::SetUp();
        tamami = ZTamami::create();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointer unchecked.
        ASSERT_NE(tamami, nullptr);
        // Where the street scene keeps her until she is needed: above the street, hidden.
        tamami->setPosition(0, kStreetHeight);
        tamami->hide();
        layer()->addChild(tamami);
        zombieState = record(OldboyStatus::ZOMBIE);
        zombie = ZOldboy::create(&zombieState);
        layer()->addChild(zombie);
    }

    // Reads the balloon's own flag, not whether it can be seen: it can be true while Tamami
    // herself is hidden.
    [[nodiscard]] bool balloonShown() const {
        return tamami->getChildByTag(ZTamami::TAG_BALLOON)->isVisible();
    }

    ZTamami* tamami = nullptr;
    // Kept as a member because the zombie is created from its address, which has to stay valid for
    // the whole test.
    ZOldboyState zombieState{};
    ZOldboy* zombie = nullptr;
};

TEST_F(TamamiTest, HerBalloonAsksForATrap) {
    auto* balloon = tamami->getChildByTag(ZTamami::TAG_BALLOON);
    ASSERT_NE(balloon, nullptr);
    // The largest signed 32-bit value, so no sibling can be ordered above the balloon.
    EXPECT_EQ(balloon->getLocalZOrder(), 0x7fffffff);
    EXPECT_FALSE(balloon->isVisible());
    // The cast gives null for a missing child as well as for one of another type, so the next
    // assertion covers both.
    auto* label = dynamic_cast<eng::Label*>(balloon->getChildByTag(ZTamami::TAG_LABEL));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "新しい罠を\n置きましょう");
}

TEST_F(TamamiTest, ATrapReminderWalksHerInOnceAndRaisesHerBalloon) {
    tamami->setTrapTweet(true);
    EXPECT_TRUE(tamami->isVisible());
    EXPECT_EQ(tamami->getPosition(), eng::Vec2(-64, -kStreetHeight)) << "she comes from off the left edge";
    frames(30);
    const float halfway = tamami->getPositionX();
    EXPECT_GT(halfway, -64.f);
    // Starting again would put her back near x = -64, well below the halfway value taken after 30
    // frames.
    tamami->setTrapTweet(true);
    frame();
    EXPECT_GT(tamami->getPositionX(), halfway) << "a second reminder does not start her again";
    EXPECT_FALSE(tamami->isTrapTweet()) << "not before she is there";

    // That makes 30 + 1 + 40 = 71 frames since the first reminder, for the 256 units from x = -64
    // to x = 192.
    frames(40);
    EXPECT_EQ(tamami->getPosition(), tamami->getTweetPosition());
    EXPECT_EQ(tamami->getTweetPosition(), eng::Vec2(192, -kStreetHeight));
    EXPECT_TRUE(tamami->isTrapTweet());
    EXPECT_TRUE(tamami->getSprite()->isFlippedX()) << "she faces into the street";
    EXPECT_TRUE(shows(tamami->getSprite(), "tamami_01.png"));
}

TEST_F(TamamiTest, WithoutTheReminderSheWalksOffAndComesBackWithHerBalloon) {
    tamami->setTrapTweet(true);
    frames(70);
    tamami->setTrapTweet(false);
    frames(20);
    EXPECT_FALSE(tamami->isVisible());
    EXPECT_EQ(tamami->getPosition(), tamami->getOutrangePosition());
    EXPECT_TRUE(balloonShown()) << "the balloon left with her, still up";

    // No frame runs between this reminder and the checks, so both answers have to change within
    // the call. She is still at her outrange position then, so isTrapTweet does not prove that she
    // has arrived.
    tamami->setTrapTweet(true);
    EXPECT_TRUE(tamami->isVisible());
    EXPECT_TRUE(tamami->isTrapTweet()) << "and shows again as soon as she reappears";
}

TEST_F(TamamiTest, ASecondKickIsRefusedUntilHerKickFrame) {
    zombie->setPosition(800, -1000);
    int kicks = 0;
    tamami->attack(zombie, [&] { ++kicks; });
    EXPECT_TRUE(tamami->isVisible());
    EXPECT_FALSE(tamami->canPick());
    EXPECT_FALSE(balloonShown());
    frames(10);
    EXPECT_FALSE(tamami->canPick()) << "on her way";
    EXPECT_EQ(kicks, 0);
    // The kick has to fall within these 8 frames: not yet at frame 10, done by frame 18.
    frames(8);
    EXPECT_TRUE(tamami->canPick());
    EXPECT_EQ(kicks, 1);
    // She stops on her own side, 64 units from him, and from below just below him.
    EXPECT_EQ(tamami->getPosition(), eng::Vec2(800 - 64, -1000 - 2));
    frame();
    EXPECT_TRUE(shows(tamami->getSprite(), "tamami_04.png"));

    // Without a trap to remind of she then walks off.
    frames(40);
    EXPECT_FALSE(tamami->isVisible());
    EXPECT_EQ(kicks, 1);
}

TEST_F(TamamiTest, AReminderDuringAKickWaitsForTheKick) {
    zombie->setPosition(800, -1000);
    int kicks = 0;
    tamami->attack(zombie, [&] { ++kicks; });
    frames(5);
    // The reminder comes at frame 5 and the 13 frames after it again make 18, the count by which
    // an undisturbed kick has landed.
    tamami->setTrapTweet(true);
    frames(13);
    EXPECT_EQ(kicks, 1);
    EXPECT_EQ(tamami->getPosition(), eng::Vec2(800 - 64, -1000 - 2)) << "the kick is not cut short";
    frames(40);
    EXPECT_EQ(tamami->getPosition(), tamami->getTweetPosition()) << "then she goes to her balloon spot";
    EXPECT_TRUE(tamami->isTrapTweet());
}

TEST_F(TamamiTest, AKickFromTheRightStopsOnTheZombiesRight) {
    tamami->setTrapTweet(true);
    frames(70);
    // She stands at x = 192 and he at 100, so she comes from his right and stops at 100 + 64 =
    // 164. The kick is given no callback and has to work without one.
    zombie->setPosition(100, -1200);
    tamami->attack(zombie, nullptr);
    EXPECT_FALSE(tamami->getSprite()->isFlippedX()) << "she turns left";
    frames(20);
    EXPECT_EQ(tamami->getPosition(), eng::Vec2(100 + 64, -1200 - 2));
    frames(40);
    EXPECT_EQ(tamami->getPosition(), tamami->getTweetPosition()) << "back to her balloon spot";
    EXPECT_TRUE(tamami->isTrapTweet());
}

TEST_F(TamamiTest, AZombieAtHerVeryXMakesHerTurnRight) {
    tamami->setTrapTweet(true);
    frames(70);
    zombie->setPosition(tamami->getPositionX(), -1000);
    // Her balloon pose already faces right, so the flip is undone first; otherwise the check below
    // would pass even if attack never turned her.
    tamami->getSprite()->setFlippedX(false);
    tamami->attack(zombie, nullptr);
    EXPECT_TRUE(tamami->getSprite()->isFlippedX());
    frames(20);
    // Equal x counts as coming from the left, so she backs off to 192 - 64 = 128.
    EXPECT_EQ(tamami->getPositionX(), 192.f - 64);
}

TEST_F(TamamiTest, HerSheetComesWithHerAndGoesWithHer) {
    // This local name hides the fixture's frames(), so no frames can be stepped by that name in
    // this test.
    auto& frames = eng::SpriteFrameCache::getInstance();
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded(ZTamami::SHEET));
    layer()->removeChild(tamami);
    tamami = nullptr;
    // No frame runs here to empty the pool, and a reference left in it would keep her, and so her
    // sheet, alive.
    eng::AutoreleasePool::getInstance().clear();
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded(ZTamami::SHEET));
    EXPECT_EQ(frames.getSpriteFrameByName("tamami_01.png"), nullptr);
}

TEST_F(TamamiTest, ThePrimeMinisterWaitsWalksStandsAndCallsBack) {
    ZPrimeMinister* minister = ZPrimeMinister::create();
    ASSERT_NE(minister, nullptr);
    layer()->addChild(minister);
    minister->setPosition(100, -1000);
    int done = 0;
    minister->walk({300, -1000}, [&] { ++done; });
    frames(25);
    EXPECT_EQ(minister->getPosition(), eng::Vec2(100, -1000)) << "half a second of standing first";
    frames(10);
    EXPECT_GT(minister->getPositionX(), 100.f);
    EXPECT_TRUE(minister->getSprite()->isFlippedX()) << "he faces right, where he goes";
    frames(120);
    EXPECT_EQ(minister->getPosition(), eng::Vec2(300, -1000));
    // At 1/60 s a frame, 155 frames or about 2.6 s have passed. He is already at his goal, so 60
    // more frames are sure to cover the second he stands there.
    EXPECT_EQ(done, 0) << "he stands a second before the call";
    frames(60);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(shows(minister->getSprite(), "souri_stop.png"));
}

}  // namespace
