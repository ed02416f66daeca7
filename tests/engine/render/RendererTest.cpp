/*
 * Draws on small offscreen targets and reads the pixels back to check transforms, blending, clip
 * handling and the scale from design units to pixels. Two tests drive the renderer directly; the
 * last goes through the director, which sets the scale and draws a whole scene.
 */
#include "RenderTestSupport.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

using namespace rendertest;

class RendererTest : public RenderTest {
protected:
    void TearDown() override {
        // The director is a single shared instance that outlives the test which gave it sizes, a
        // renderer and a scene, so it is reset before the base teardown.
        eng::Director::getInstance().reset();
        RenderTest::TearDown();
    }
};

TEST_F(RendererTest, SolidRectsTakeTheNodeTransformAndBlend) {
    auto renderer = eng::Renderer::createOffscreen(16, 16);
    ASSERT_NE(renderer, nullptr);
    renderer->setDesignWidth(16);
    renderer->beginFrame(kBlue);
    // 8x4 at (4, 6), turned 90° clockwise about its centre (8, 8): it stands 4 wide and 8 high.
    const eng::AffineTransform turned = eng::AffineTransform::translation(-8, -8)
                                            .concat(eng::AffineTransform::rotation(90))
                                            .concat(eng::AffineTransform::translation(8, 8));
    // The transform's parts apply from left to right: the centre moves to the origin, the turn
    // happens there, and the centre moves back to (8, 8).
    renderer->drawSolidRect(turned, eng::Rect(4, 6, 8, 4), eng::Color4B(255, 0, 0, 128));
    renderer->endFrame();
    const eng::Image frame = renderer->readPixels();
    int inside = 0;
    int bad = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool in = x >= 6 && x < 10 && y >= 4 && y < 12;
            inside += in ? 1 : 0;
            // Alpha 128 of red over opaque blue gives 255 * 128 / 255 = 128 red and leaves 127
            // blue; the tolerance of 2 allows for rounding.
            const eng::Color4B want = in ? eng::Color4B(128, 0, 127, 255) : kBlue;
            if (!near(pixelUp(frame, x, y), want, 2)) ++bad;
        }
    }
    // Guards the expectation itself: 4 * 8 = 32 pixels must have been compared with the blended
    // colour.
    EXPECT_EQ(inside, 32);
    EXPECT_EQ(bad, 0);
}

TEST_F(RendererTest, UnmatchedPopClipIsLoggedAndHarmless) {
    auto renderer = eng::Renderer::createOffscreen(4, 4);
    renderer->setDesignWidth(4);
    renderer->beginFrame(kBlack);
    renderer->popClip();
    // Filling the whole target after the stray pop shows that no clip was left behind to cut it.
    renderer->drawSolidRect(eng::AffineTransform::Identity, eng::Rect(0, 0, 4, 4), kWhite);
    EXPECT_TRUE(loggedLine("popClip without a matching pushClip"));
    EXPECT_EQ(pixelUp(renderer->readPixels(), 3, 3), kWhite);
    EXPECT_EQ(eng::Renderer::createOffscreen(0, 4), nullptr);
}

TEST_F(RendererTest, DirectorFramesFollowItsVisibleWidth) {
    // A 64x128 screen showing a 32-unit-wide design: two pixels a unit; the visible height is 64.
    eng::Director& director = eng::Director::getInstance();
    director.setFrameSize(64, 128);
    director.setDesignResolutionSize(32, 48);
    auto renderer = eng::Renderer::createOffscreen(64, 128);
    ASSERT_NE(renderer, nullptr);
    eng::Scene* scene = eng::Scene::create();
    eng::LayerColor* block = eng::LayerColor::create(kRed, 4, 8);
    block->setPosition(2, 60);  // near the top of the 64-unit visible height
    scene->addChild(block);
    director.setRenderer(renderer.get());
    director.runWithScene(scene);
    director.mainLoop(1.f / 60.f);

    // 64 pixels over 32 units make 2. The design height of 48 plays no part, as 128 / 48 would
    // give another scale.
    EXPECT_FLOAT_EQ(renderer->getScale(), 2.f);
    const eng::Image frame = renderer->readPixels();
    // At scale 2 the block starts at pixel (4, 120) and is 8 wide; its 16 rows would reach 135, so
    // the top edge of the screen cuts it at 127.
    EXPECT_EQ(pixelUp(frame, 4, 120), kRed);
    EXPECT_EQ(pixelUp(frame, 11, 127), kRed);
    EXPECT_EQ(pixelUp(frame, 12, 127), kBlack);
    EXPECT_EQ(pixelUp(frame, 4, 119), kBlack);
}

}  // namespace
