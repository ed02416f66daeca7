/*
 * Checks how a background is put together from one or two frames of a sprite sheet, where it lands
 * in its parent and when the sheet's frames are let go. Setup starts the app, which fixes the
 * design resolution the expected positions rest on, and then empties the frame cache so that
 * frames found later were loaded by the background itself.
 */
#include "StartupFixture.h"
#include "home/Background.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kSheet = "ui/title.plist";

class BackgroundTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        startApp();  // the design resolution: 1242 x 2208 on this screen
        eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    }
};

TEST_F(BackgroundTest, StacksTheSecondFrameOnTheFirst) {
    // Untrimmed frame sizes in the sheet: title01/02 621x675, start 560x170, tweet_oji 300x300.
    struct Case {
        const char* first;
        const char* second;
        float scale;
        // The width is that of the wider frame and the height is the sum of both, each times the
        // scale. For start and tweet_oji at 0.5 that is 560 * 0.5 = 280 by (170 + 300) * 0.5 =
        // 235.
        eng::Size size;
        // The second frame sits on the scaled top of the first: 675 * 2 = 1350, or 300 * 0.5 =
        // 150.
        float secondY;
    } cases[] = {
        {"title01.png", "title02.png", 2.0f, {1242, 2700}, 1350},
        {"start.png", "tweet_oji.png", 1.0f, {560, 470}, 170},  // the first is wider
        {"tweet_oji.png", "start.png", 0.5f, {280, 235}, 150},  // the second is wider
        {"title01.png", "", 2.0f, {1242, 1350}, 0},             // one frame only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " + " + c.second);
        // Without a parent the background is still built and comes back unattached.
        Background* bg =
            Background::createWithFilename(nullptr, kSheet, c.first, c.second, c.scale, {0.5f, 0.5f});
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(bg->getParent(), nullptr);
        EXPECT_EQ(bg->getContentSize(), c.size);
        const bool two = *c.second != '\0';
        ASSERT_EQ(bg->getChildrenCount(), two ? 2u : 1u);
        eng::Node* bottom = bg->getChildByTag(Background::TAG_FIRST);
        ASSERT_NE(bottom, nullptr);
        EXPECT_EQ(bottom->getPosition(), eng::Vec2(0, 0));
        EXPECT_EQ(bottom->getAnchorPoint(), eng::Vec2(0, 0));
        EXPECT_FLOAT_EQ(bottom->getScale(), c.scale);
        if (two) {
            eng::Node* top = bg->getChildByTag(Background::TAG_SECOND);
            ASSERT_NE(top, nullptr);
            EXPECT_EQ(top->getPosition(), eng::Vec2(0, c.secondY));
            EXPECT_FLOAT_EQ(top->getScale(), c.scale);
        }
    }
}

TEST_F(BackgroundTest, AnchorPicksThePointOfTheVisibleAreaInTheParentsSpace) {
    eng::Node* parent = eng::Node::create();
    // An offset parent shows that the position is converted to its space. The top centre (621,
    // 2208) becomes (521, 2158) here.
    parent->setPosition(100, 50);
    struct Case {
        eng::Vec2 anchor;
        eng::Vec2 position;
    } cases[] = {
        {{0.5f, 1.0f}, {621 - 100, 2208 - 50}},  // hanging from the top centre
        {{0.5f, 0.5f}, {621 - 100, 1104 - 50}},  // centred
        {{0.0f, 0.0f}, {-100, -50}},             // the visible area's origin
    };
    for (const auto& c : cases) {
        Background* bg =
            Background::createWithFilename(parent, kSheet, "title01.png", "title02.png", 2.0f, c.anchor);
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(bg->getParent(), parent);
        // One anchor does both jobs: it picks the point of the visible area and becomes the
        // background's own anchor on that point.
        EXPECT_EQ(bg->getAnchorPoint(), c.anchor);
        EXPECT_EQ(bg->getPosition(), c.position);
    }
}

TEST_F(BackgroundTest, WithoutAFirstFrameThereIsNoBackground) {
    eng::Node* parent = eng::Node::create();
    // A second frame alone is not enough: the result is null and the parent gains no child.
    EXPECT_EQ(Background::createWithFilename(parent, kSheet, "", "title02.png", 2.0f, {0.5f, 0.5f}), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(BackgroundTest, DestroyingItDropsTheSheetsFrames) {
    auto& frames = eng::SpriteFrameCache::getInstance();
    eng::Node* parent = eng::Node::create();
    // The extra reference keeps the parent alive when the pool is cleared below; the release at
    // the end balances it.
    parent->retain();
    Background* bg =
        Background::createWithFilename(parent, kSheet, "title01.png", "title02.png", 2.0f, {0, 0});
    ASSERT_NE(bg, nullptr);
    eng::AutoreleasePool::getInstance().clear();  // the parent holds it now
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded(kSheet));
    // The background does not use this frame, so finding it now and missing it later shows that
    // the whole sheet comes and goes, not just the two frames in use.
    EXPECT_NE(frames.getSpriteFrameByName("tweet.png"), nullptr);

    // With the pool cleared, the parent's reference is the last one, so removing the child
    // destroys it at once.
    parent->removeChild(bg);
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded(kSheet));
    EXPECT_EQ(frames.getSpriteFrameByName("tweet.png"), nullptr);
    parent->release();
}

}  // namespace
