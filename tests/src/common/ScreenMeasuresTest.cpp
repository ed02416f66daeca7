/*
 * Checks the ad banner size and the screen centre for a 1242 × 2208 visible area, then how long
 * those answers last. Once computed from a real screen they must survive a resize, yet a call made
 * before the screen has a size must not fix them at zero.
 */
#include "HelpersFixture.h"
#include "common/ScreenMeasures.h"

#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace {

using ScreenMeasuresTest = test::HelpersFixture;

TEST_F(ScreenMeasuresTest, BannerAndCentreOnTheGameScreen) {
    ASSERT_EQ(eng::Director::getInstance().getVisibleSize(), eng::Size(1242, 2208));
    // 1242 × 50 / 320 = 194.06…, rounded up.
    EXPECT_EQ(getAdBannerSize(), eng::Size(1242, 195));
    // Centre of the area above the banner: 195 + (2208 - 195) / 2.
    EXPECT_EQ(getScreenCenter(), eng::Vec2(621, 1201.5f));
}

TEST_F(ScreenMeasuresTest, KeptForTheRunOnceKnown) {
    const eng::Size banner = getAdBannerSize();
    const eng::Vec2 centre = getScreenCenter();
    eng::Director::getInstance().getOpenGLView()->setFrameSize(1080, 2340);
    // Without a real change of visible size here, the two equal results below would prove nothing.
    ASSERT_NE(eng::Director::getInstance().getVisibleSize(), eng::Size(1242, 2208));
    EXPECT_EQ(getAdBannerSize(), banner);
    EXPECT_EQ(getScreenCenter(), centre);
}

// The measures live for the process; CTest runs each case in its own, so here they start unknown.
TEST_F(ScreenMeasuresTest, AskingBeforeTheScreenExistsDoesNotPinAZeroSize) {
    auto& director = eng::Director::getInstance();
    director.setOpenGLView(eng::GLView::create("no screen yet"));
    ASSERT_EQ(director.getVisibleSize(), eng::Size::ZERO);
    (void)getAdBannerSize();
    (void)getScreenCenter();

    // Both sizes are 9:16, so this gives the figures of the first case.
    director.setFrameSize(1080, 1920);
    director.setDesignResolutionSize(1242, 2208);
    EXPECT_EQ(getAdBannerSize(), eng::Size(1242, 195));
    EXPECT_EQ(getScreenCenter(), eng::Vec2(621, 1201.5f));
}

}  // namespace
