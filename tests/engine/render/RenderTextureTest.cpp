/*
 * Draws nodes into a texture of their own and checks the result by three routes: saved to a file,
 * shown as a node in a frame, and read back as an image. Most checks share one small picture, a
 * red block on a transparent white ground, and sample pixels on both sides of its edges. Saving
 * reports through the main-thread queue, so a test has to drain that queue before it looks at the
 * outcome.
 */
#include "RenderTestSupport.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace rendertest;

class RenderTextureTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Runs whatever was queued earlier, so that the drains inside a test see just the tasks of
        // that test.
        eng::MainThreadQueue::getInstance().drain();
    }

    // A 4x3 red block at (2, 1) in an 8x6 texture cleared to transparent white.
    static eng::RenderTexture* drawBlock() {
        eng::RenderTexture* rt = eng::RenderTexture::create(8, 6);
        EXPECT_NE(rt, nullptr);
        eng::Sprite* block =
            eng::Sprite::createWithTexture(eng::Texture2D::createWithImage(solidImage(4, 3, kRed)));
        block->setAnchorPoint(eng::Vec2(0, 0));
        block->setPosition(2, 1);
        // White with alpha 0 lets the tests tell the two save modes apart: the colour stays white
        // while the alpha is either kept at 0 or written as 255.
        rt->beginWithClear(1, 1, 1, 0);
        rt->visitNode(block);
        rt->end();
        return rt;
    }
};

TEST_F(RenderTextureTest, SavesToTheWritableDirectoryAndCallsBackOnTheMainThread) {
    struct Case {
        bool rgba;
        uint8_t backgroundAlpha;
    } cases[] = {{true, 0}, {false, 255}};
    for (const auto& c : cases) {
        eng::RenderTexture* rt = drawBlock();
        ASSERT_NE(rt, nullptr);
        int calls = 0;
        std::string reported;
        eng::RenderTexture* received = nullptr;
        // The callback writes to this iteration's locals by reference, so the queue must be
        // drained before they go out of scope.
        ASSERT_TRUE(rt->saveToFile("shot.png", c.rgba, [&](eng::RenderTexture* r, const std::string& path) {
            ++calls;
            received = r;
            reported = path;
        }));
        EXPECT_EQ(calls, 0) << "the callback waits for the main thread's queue";
        eng::MainThreadQueue::getInstance().drain();
        ASSERT_EQ(calls, 1);
        EXPECT_EQ(received, rt);
        EXPECT_EQ(reported, m_dir + "writable/shot.png");

        auto back = eng::Image::loadFile(reported);
        ASSERT_TRUE(back.has_value());
        ASSERT_EQ(back->getWidth(), 8);
        ASSERT_EQ(back->getHeight(), 6);
        // The block spans x 2 to 5 and y 1 to 3, so (2, 1) and (5, 3) are its opposite corners and
        // the three later samples lie one pixel outside it.
        EXPECT_EQ(pixelUp(*back, 2, 1), kRed);
        EXPECT_EQ(pixelUp(*back, 5, 3), kRed);
        EXPECT_EQ(pixelUp(*back, 6, 3), eng::Color4B(255, 255, 255, c.backgroundAlpha));
        EXPECT_EQ(pixelUp(*back, 2, 4), eng::Color4B(255, 255, 255, c.backgroundAlpha));
        EXPECT_EQ(pixelUp(*back, 1, 1), eng::Color4B(255, 255, 255, c.backgroundAlpha));
    }
}

TEST_F(RenderTextureTest, ShowsItsPictureAsANode) {
    eng::RenderTexture* rt = drawBlock();
    rt->setPosition(1, 1);
    const eng::Image frame = render(rt, 10, 8, kBlack);
    // Moving the texture by (1, 1) takes the block from (2, 1) to (3, 2), with its far corner at
    // (6, 4).
    EXPECT_EQ(pixelUp(frame, 3, 2), kRed);
    EXPECT_EQ(pixelUp(frame, 6, 4), kRed);
    EXPECT_EQ(pixelUp(frame, 7, 4), kBlack) << "the transparent clear shows the background";
    EXPECT_EQ(pixelUp(frame, 3, 1), kBlack);
}

TEST_F(RenderTextureTest, DrawingASceneNodeLeavesItsPlaceInTheScene) {
    eng::Node* scene = eng::Node::create();
    eng::Node* holder = eng::Node::create();
    holder->setPosition(5, 5);
    scene->addChild(holder);
    eng::Sprite* block =
        eng::Sprite::createWithTexture(eng::Texture2D::createWithImage(solidImage(2, 2, kRed)));
    block->setAnchorPoint(eng::Vec2(0, 0));
    holder->addChild(block);

    auto renderer = eng::Renderer::createOffscreen(10, 10);
    renderer->setDesignWidth(10);
    renderer->beginFrame(kBlack);
    scene->visit(*renderer, eng::AffineTransform::Identity, true);
    const eng::Image before = renderer->readPixels();

    eng::RenderTexture* rt = eng::RenderTexture::create(4, 4);
    rt->beginWithClear(0, 0, 0, 0);
    // The block sits at (5, 5) in the scene, outside this 4x4 texture, so it shows up only if its
    // parents' placement is left out.
    rt->visitNode(block);
    rt->end();
    EXPECT_EQ(pixelUp(rt->newImage(), 0, 0), kRed) << "drawn at the texture's origin";

    // The next frame reuses cached transforms, as the director's frames do.
    renderer->beginFrame(kBlack);
    // Passing false tells the nodes that nothing above them moved. Had the texture pass left its
    // own transform cached in the block, it would now appear at (0, 0) instead of (5, 5).
    scene->visit(*renderer, eng::AffineTransform::Identity, false);
    const eng::Image after = renderer->readPixels();
    EXPECT_EQ(pixelUp(after, 5, 5), kRed);
    EXPECT_EQ(pixelUp(after, 0, 0), kBlack);
    EXPECT_EQ(before.getPixels(), after.getPixels());
}

TEST_F(RenderTextureTest, BadSizesGiveNull) {
    EXPECT_EQ(eng::RenderTexture::create(0, 4), nullptr);
    EXPECT_EQ(eng::RenderTexture::create(4, -1), nullptr);
    EXPECT_TRUE(loggedLine("positive size"));
}

}  // namespace
