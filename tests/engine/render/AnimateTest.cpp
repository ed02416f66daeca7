/*
 * Steps Animate by hand with chosen time slices and checks which frame the sprite shows after each
 * one. The fixture supplies three single-colour frames, and shownIndex turns the sprite's current
 * frame into an index into them. Each action must be started on a target and given a step of 0
 * before time is measured, since the first step only marks the start.
 */
#include "RenderTestSupport.h"

#include "engine/action/ActionInterval.h"
#include "engine/render/Animate.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace rendertest;

class AnimateTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        for (eng::Color4B c : {kRed, kGreen, kBlue}) {
            // Each frame gets its own texture, so isFrameDisplayed can match no more than one of
            // them.
            m_frames.push_back(eng::SpriteFrame::createWithTexture(
                eng::Texture2D::createWithImage(solidImage(2, 2, c)), eng::Rect(0, 0, 2, 2)));
        }
    }

    int shownIndex(const eng::Sprite* sprite) const {
        for (size_t i = 0; i < m_frames.size(); ++i) {
            if (sprite->isFrameDisplayed(m_frames[i])) return static_cast<int>(i);
        }
        // No fixture frame is showing, as when the sprite displays some other frame.
        return -1;
    }

    std::vector<eng::SpriteFrame*> m_frames;
};

TEST_F(AnimateTest, FramesFollowTheClockAcrossLoops) {
    eng::Animation* animation = eng::Animation::createWithSpriteFrames(m_frames, 0.1f, 2);
    eng::Animate* animate = eng::Animate::create(animation);
    ASSERT_NE(animate, nullptr);
    // Three frames of 0.1 s, played twice.
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);

    eng::Sprite* sprite = eng::Sprite::create();
    animate->startWithTarget(sprite);
    animate->step(0);  // the first step marks the start
    EXPECT_EQ(shownIndex(sprite), 0);
    // Uneven steps landing between frame changes: (time, frame).
    const struct {
        float dt;
        int frame;
    } steps[] = {{0.05f, 0}, {0.1f, 1}, {0.03f, 1}, {0.07f, 2}, {0.1f, 0}, {0.1f, 1}, {0.1f, 2}};
    // The running times are 0.05, 0.15, 0.18, 0.25, 0.35, 0.45 and 0.55 s. The second loop starts
    // at 0.3 s, so 0.35 s shows frame 0 again.
    for (const auto& s : steps) {
        animate->step(s.dt);
        EXPECT_EQ(shownIndex(sprite), s.frame) << "at " << animate->getElapsed();
    }
    EXPECT_FALSE(animate->isDone());
    // Takes the clock from 0.55 to 0.65 s, past the 0.6 s end. The last frame must hold and not
    // wrap round to frame 0.
    animate->step(0.1f);
    EXPECT_TRUE(animate->isDone());
    EXPECT_EQ(shownIndex(sprite), 2) << "ends on the last frame";
    EXPECT_EQ(sprite->getContentSize(), eng::Size(2, 2));
}

TEST_F(AnimateTest, RestoresTheOriginalFrameWhenAsked) {
    eng::SpriteFrame* original = eng::SpriteFrame::createWithTexture(
        eng::Texture2D::createWithImage(solidImage(3, 3, kWhite)), eng::Rect(0, 0, 3, 3));
    for (bool restore : {false, true}) {
        eng::Animation* animation = eng::Animation::createWithSpriteFrames(m_frames, 0.1f);
        animation->setRestoreOriginalFrame(restore);
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(original);
        eng::Animate* animate = eng::Animate::create(animation);
        animate->startWithTarget(sprite);
        animate->step(0);
        // 0.15 s falls in the second frame, so the original is no longer showing when stop is
        // called.
        animate->step(0.15f);
        EXPECT_EQ(shownIndex(sprite), 1);
        animate->stop();
        EXPECT_EQ(sprite->isFrameDisplayed(original), restore);
    }
}

TEST_F(AnimateTest, EndlessLoopCountKeepsFramePrecision) {
    // Two frames of 0.25 s, 2147483647 loops: a run far longer than float time can resolve.
    eng::Animation* animation =
        eng::Animation::createWithSpriteFrames({m_frames[0], m_frames[1]}, 0.25f, 2147483647u);
    // The full run lasts about 1.07 billion seconds, where neighbouring floats lie at least 64 s
    // apart. A frame worked out from that total in float would be useless.
    eng::Animate* animate = eng::Animate::create(animation);
    eng::Sprite* sprite = eng::Sprite::create();
    animate->startWithTarget(sprite);
    animate->step(0);
    int checked = 0;
    for (int i = 0; i < 600; ++i) {
        animate->step(1.f / 60.f);
        const float elapsed = animate->getElapsed();
        const float phase = std::fmod(elapsed, 0.25f);
        // A step is 1/60 s, so 15 steps span one frame and about 12 of them pass this filter.
        if (phase < 0.02f || phase > 0.23f) continue;  // stay clear of the change-overs
        ++checked;
        // Worked example: at 0.6 s, 0.6 / 0.25 is 2.4, cut to 2, and 2 % 2 gives frame 0.
        ASSERT_EQ(shownIndex(sprite), static_cast<int>(elapsed / 0.25f) % 2) << "at " << elapsed;
    }
    // Around 480 of the 600 steps should be checked; this guards against the filter skipping
    // nearly everything and the test passing on nothing.
    EXPECT_GT(checked, 400);
}

TEST_F(AnimateTest, RepeatForeverKeepsCyclingAndOtherNodesAreIgnored) {
    eng::Sprite* sprite = eng::Sprite::create();
    auto* forever = eng::RepeatForever::create(
        eng::Animate::create(eng::Animation::createWithSpriteFrames(m_frames, 0.1f)));
    forever->startWithTarget(sprite);
    forever->step(0);
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i) {
        // Each step is exactly one frame long, so every third one crosses into a new run and must
        // show frame 0 with no frame lost or repeated.
        forever->step(0.1f);
        seen.push_back(shownIndex(sprite));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1, 2, 0, 1, 2}));

    eng::Node* plain = eng::Node::create();
    eng::Animate* onNode = eng::Animate::create(eng::Animation::createWithSpriteFrames(m_frames, 0.1f));
    onNode->startWithTarget(plain);
    onNode->step(0);
    // The target is not a sprite, so there is no frame to change, yet the action still runs its
    // 0.3 s and finishes.
    onNode->step(0.5f);
    EXPECT_TRUE(onNode->isDone());
    EXPECT_EQ(eng::Animate::create(nullptr), nullptr);
}

}  // namespace
