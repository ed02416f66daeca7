/*
 * Tests the heroine as an actor that writes her position through to a save record she does not
 * own. The fixture holds that record, m_girl, and addGirl hangs an actor on it in the street
 * layer. Street positions have y at 0 at the top and negative further down, and a lower y also
 * means being drawn further in front. The tests go from picture names and depth to wandering,
 * directed walks and the dash that bites an old man.
 */
#include "StreetFixture.h"
#include "street/Mirel.h"
#include "street/ZOldboy.h"

#include "engine/render/AnimationCache.h"

namespace {

class MirelTest : public test::StreetFixture {
protected:
    // The layer keeps her alive after this; the returned pointer is valid until she is removed
    // from it.
    Mirel* addGirl() {
        Mirel* girl = Mirel::create(&m_girl);
        if (girl) layer()->addChild(girl);
        return girl;
    }
};

TEST_F(MirelTest, LooksOutsideOneToThreeAreClamped) {
    struct Case {
        int look;
        int shown;
    };
    // Below 1 becomes 1 and above 3 becomes 3, so -2 gives girl_1 and 7 gives girl_3.
    for (const Case c : {Case{-2, 1}, Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{7, 3}}) {
        SCOPED_TRACE("look " + std::to_string(c.look));
        const std::string n = std::to_string(c.shown);
        EXPECT_EQ(Mirel::getGirlStopPath(c.look), "girl_" + n + "_stop.png");
        EXPECT_EQ(Mirel::getGirlWalkPath(c.look), "girl_" + n + "_walk1.png");
        EXPECT_EQ(Mirel::getGirlAttackPath(c.look), "girl_" + n + "_attack.png");
        // The names are usable at once: the sheet and its animations are loaded.
        EXPECT_NE(eng::SpriteFrameCache::getInstance().getSpriteFrameByName(Mirel::getGirlStopPath(c.look)),
                  nullptr);
        // The first walking picture's name doubles as the key of the walking animation.
        EXPECT_NE(eng::AnimationCache::getInstance().getAnimation(Mirel::getGirlWalkPath(c.look)), nullptr);
    }
}

TEST_F(MirelTest, WithoutAStateRecordThereIsNoHeroine) {
    EXPECT_EQ(Mirel::create(nullptr), nullptr);
}

TEST_F(MirelTest, HerPositionSetsHerDepthAndIsKeptInTheSaveRecord) {
    Mirel* girl = addGirl();
    ASSERT_NE(girl, nullptr);
    girl->setPosition(300.f, -100.7f);
    // Depth is a fixed base plus the distance down the street with its fraction cut off: -100.7
    // adds 100, not 101. The record keeps the unrounded value.
    EXPECT_EQ(girl->getLocalZOrder(), 0x3fffffff + 100);
    EXPECT_FLOAT_EQ(m_girl.x, 300.f);
    EXPECT_FLOAT_EQ(m_girl.y, -100.7f);
}

TEST_F(MirelTest, TheLowerOfTwoOverlappingActorsIsDrawnInFront) {
    Mirel* girl = addGirl();
    ZOldboyState state = record(OldboyStatus::NORMAL);
    ZOldboy* oldboy = ZOldboy::create(&state);
    layer()->addChild(oldboy);
    // Both stand still, so only the positions set below decide the order.
    girl->stopMove();
    oldboy->stopMove();

    // Compares places in the layer's child list, where later means drawn on top. No frame runs
    // between setPosition and this check, so the list must already be sorted.
    const auto drawnAfter = [this](const eng::Node* front, const eng::Node* back) {
        const auto& children = layer()->getChildren();
        return std::find(children.begin(), children.end(), front) >
               std::find(children.begin(), children.end(), back);
    };
    girl->setPosition(500, -1000);
    oldboy->setPosition(520, -1010);
    EXPECT_TRUE(drawnAfter(oldboy, girl));
    girl->setPosition(500, -1020);
    EXPECT_TRUE(drawnAfter(girl, oldboy));
}

TEST_F(MirelTest, SheStandsASecondThenWandersInsideTheStreet) {
    Mirel* girl = addGirl();
    const eng::Vec2 start = girl->getPosition();
    // 55 frames stay just inside the first second; the 30 after it take her into her first leg.
    frames(55);
    EXPECT_EQ(girl->getPosition(), start) << "the first second she stands";
    EXPECT_TRUE(shows(girl->getSprite(), "girl_1_stop.png"));

    frames(30);
    EXPECT_NE(girl->getPosition(), start);
    // The animation alternates between two pictures, and either may be up at this moment.
    EXPECT_TRUE(shows(girl->getSprite(), "girl_1_walk1.png") || shows(girl->getSprite(), "girl_1_walk2.png"));

    // Many legs later she is still inside the street, her feet a body height below its top.
    const eng::Size body = girl->getSprite()->getContentSize();
    // Two minutes checked once a second. The 0.01 allows for float rounding at the borders, while
    // the record must match her position exactly.
    for (int second = 0; second < 120; ++second) {
        frames(60);
        const eng::Vec2 p = girl->getPosition();
        ASSERT_GE(p.x, body.width / 2 - 0.01f);
        ASSERT_LE(p.x, kStreetWidth - body.width / 2 + 0.01f);
        ASSERT_LE(p.y, 0.01f);
        ASSERT_GE(p.y, -kStreetHeight - 0.01f);
        ASSERT_EQ(m_girl.y, p.y) << "every step reaches the save record";
    }
}

TEST_F(MirelTest, TheSameSeedWandersTheSameWay) {
    // Each run resets the seed and the place in the record, from which a new actor starts. She is
    // removed before returning, or she would go on drawing random numbers and writing to m_girl
    // during the second run.
    const auto wanderFor = [this](int frameCount) {
        eng::Random::seedAll(99);
        m_girl.x = 600;
        m_girl.y = -800;
        Mirel* girl = addGirl();
        frames(frameCount);
        const eng::Vec2 at = girl->getPosition();
        girl->removeFromParent();
        return at;
    };
    const eng::Vec2 first = wanderFor(600);
    EXPECT_EQ(wanderFor(600), first);
}

TEST_F(MirelTest, AMoveStraightDownTurnsRight) {
    Mirel* girl = addGirl();
    // Facing left first, since a flipped sprite faces right and the turn would otherwise prove
    // nothing. With no sideways distance the direction is a tie, and the tie goes right.
    girl->getSprite()->setFlippedX(false);
    girl->walkTo({girl->getPositionX(), girl->getPositionY() - 300}, false);
    frame();
    EXPECT_TRUE(girl->getSprite()->isFlippedX()) << "she turns in the first frame";
    frame();
    EXPECT_TRUE(shows(girl->getSprite(), "girl_1_walk1.png"));
}

TEST_F(MirelTest, WalkingToAPointWithFlipAtEndTurnsOnArrival) {
    Mirel* girl = addGirl();
    girl->walkTo({girl->getPositionX() + 100, girl->getPositionY()}, true);
    frames(70);
    // She starts at (600, -800) and must land exactly on the target, not a step short or past it.
    EXPECT_EQ(girl->getPosition(), eng::Vec2(700, -800));
    EXPECT_FALSE(girl->getSprite()->isFlippedX()) << "turned round from facing right";
    EXPECT_TRUE(shows(girl->getSprite(), "girl_1_stop.png"));
}

TEST_F(MirelTest, TheDashReachesTheOldManInAFifthOfASecondAndBlocksAnotherBite) {
    Mirel* girl = addGirl();
    ZOldboyState state = record(OldboyStatus::NORMAL);
    ZOldboy* oldboy = ZOldboy::create(&state);
    layer()->addChild(oldboy);
    oldboy->bitten();
    oldboy->setPosition(900, -1500);

    int arrived = 0;
    girl->attack(oldboy, [&] { ++arrived; });
    EXPECT_FALSE(girl->canBite());
    frames(2);
    EXPECT_TRUE(shows(girl->getSprite(), "girl_1_attack.png"));
    // 15 frames are 0.25 s, enough for the fifth of a second the dash takes.
    frames(13);
    EXPECT_EQ(arrived, 1);
    // She stops 5 to the right of him and 5 lower, and the lower y puts her in front of him.
    EXPECT_EQ(girl->getPosition(), eng::Vec2(905, -1505));
    EXPECT_FALSE(girl->canBite()) << "until she walks again";

    girl->walk();
    EXPECT_TRUE(girl->canBite());
    // A dash without a callback is allowed. Whether it was walk or flip that followed, ending the
    // attack is what lets her bite again.
    girl->attack(oldboy, nullptr);
    girl->flip();
    EXPECT_TRUE(girl->canBite()) << "a flip ends the attack too";
}

}  // namespace
