/*
 * Checks how the view maps screen points to design units and what the Director does in one frame.
 * The view tests build their own GLView, while the director tests start from the fixture's running
 * scene, where one screen point is two design units. Those tests queue or schedule work first,
 * then call mainLoop by hand and look at the result. Queued input, a replaced scene and the end of
 * the director take effect inside that call, so the checks just before and after it matter most.
 */
#include "tests/engine/scene/SceneFixture.h"

#include "engine/action/ActionInstant.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

using DirectorTest = test::SceneFixture;

// The scale is the frame width over the design width, and the visible height is the frame height
// divided by that scale. For the tall phone, 2340 * 1242 / 1080 = 2691, while the width stays 1242
// in every row.
TEST(GLViewTest, FixedWidthSpansTheScreenWidthAndFollowsItsAspect) {
    struct Case {
        float frameW, frameH;
        float visibleH;
        float scale;
    };
    const Case cases[] = {
        {1242, 2208, 2208, 1.f},              // the design screen itself
        {621, 1104, 2208, 0.5f},              // same aspect, half the pixels
        {1080, 2340, 2691, 1080.f / 1242.f},  // a tall phone shows more height
        {1536, 2048, 1656, 1536.f / 1242.f},  // a tablet shows less
    };
    for (const auto& c : cases) {
        GLView* view = GLView::create("test");
        view->setFrameSize(c.frameW, c.frameH);
        view->setDesignResolutionSize(1242, 2208, ResolutionPolicy::FixedWidth);
        EXPECT_FLOAT_EQ(view->getVisibleSize().width, 1242);
        EXPECT_NEAR(view->getVisibleSize().height, c.visibleH, 1e-2f);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scale);
        EXPECT_EQ(view->getVisibleOrigin(), Vec2::ZERO);
    }
}

// Screen y grows downwards and design y upwards, so a conversion flips y as well as scaling it. At
// scale 0.5, design (100, 200) goes to x = 50 and y = 1104 - 100 = 1004.
TEST(GLViewTest, ScreenPointsMapToDesignSpaceWithYUp) {
    GLView* view = GLView::create("test");
    view->setFrameSize(621, 1104);
    view->setDesignResolutionSize(1242, 2208, ResolutionPolicy::FixedWidth);
    EXPECT_EQ(view->convertToDesign({0, 0}), Vec2(0, 2208));  // top-left of the screen
    EXPECT_EQ(view->convertToDesign({621, 1104}), Vec2(1242, 0));
    EXPECT_EQ(view->convertToScreen({100, 200}), Vec2(50, 1004));

    // Letterboxed policy: the bars are outside the design area.
    view->setDesignResolutionSize(621, 621, ResolutionPolicy::ShowAll);
    // The square design fits the 621-wide screen at scale 1, and the spare 1104 - 621 = 483 points
    // split into two bars of 241.5.
    EXPECT_EQ(view->getViewportRect(), Rect(0, 241.5f, 621, 621));
    EXPECT_EQ(view->convertToDesign({0, 241.5f}), Vec2(0, 621));
}

TEST_F(DirectorTest, VisibleSizeComesFromTheView) {
    Director& d = Director::getInstance();
    EXPECT_EQ(d.getVisibleSize(), Size(1242, 2208));
    EXPECT_EQ(d.getWinSize(), Size(1242, 2208));
    EXPECT_EQ(d.getFrameSize(), Size(621, 1104));
    EXPECT_EQ(scene->getContentSize(), Size(1242, 2208));
    // No new call to set the design resolution follows, so the frame size change has to recompute
    // the visible size itself.
    d.setFrameSize(1080, 2340);
    EXPECT_NEAR(d.getVisibleSize().height, 2691, 1e-2f);
}

TEST_F(DirectorTest, FrameRunsTasksInputSchedulerActionsThenDrainsThePool) {
    Director& d = Director::getInstance();
    std::vector<std::string> order;
    MainThreadQueue::getInstance().post([&] { order.push_back("task"); });
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](EventKeyboard::KeyCode code, Event*) {
        order.push_back(code == EventKeyboard::KeyCode::KEY_BACK ? "back" : "key");
    };
    d.getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    d.queueKey(EventKeyboard::KeyCode::KEY_BACK, true);
    scene->scheduleOnce([&](float) { order.push_back("scheduler"); }, 0.f, "s");
    scene->runAction(CallFunc::create([&] { order.push_back("action"); }));

    // Autoreleased during the frame: gone once it ends.
    struct Probe : Ref {
        explicit Probe(bool* dead) : m_dead(dead) {}
        ~Probe() override { *m_dead = true; }
        bool* m_dead;
    };
    bool probeDead = false;
    // The pool holds the probe's only reference, so the destructor runs when the pool is drained.
    // This callback leaves the order list alone, which keeps the expected list at four entries.
    scene->scheduleOnce([&](float) { (new Probe(&probeDead))->autorelease(); }, 0.f, "probe");

    EXPECT_EQ(static_cast<int>(EventKeyboard::KeyCode::KEY_BACK), 6);
    d.mainLoop(1.f / 60.f);
    EXPECT_EQ(order, (std::vector<std::string>{"task", "back", "scheduler", "action"}));
    EXPECT_TRUE(probeDead);
    EXPECT_EQ(d.getTotalFrames(), 1u);
}

TEST_F(DirectorTest, ReplacingFromInsideTheOldSceneIsSafeAndSwapsWithinTheFrame) {
    Director& d = Director::getInstance();
    Scene* next = Scene::create();
    Node* child = Node::create();
    scene->addChild(child);
    // The old scene's own callback replaces it; the callback must finish on a live node.
    child->scheduleOnce(
        [&, child](float) {
            // The swap has to wait, because doing it here would clean up the scene that owns the
            // node whose callback is still running.
            d.replaceScene(next);
            EXPECT_TRUE(child->isRunning());  // still the old scene until the scheduler pass ends
        },
        0.f, "go");
    scene->schedule([](float) {}, "watch");
    // The director lets go of the old scene during the swap, so the test needs its own reference
    // to query it afterwards.
    scene->retain();
    d.mainLoop(0.1f);
    EXPECT_EQ(d.getRunningScene(), next);
    EXPECT_FALSE(scene->isRunning());
    EXPECT_TRUE(next->isRunning());
    EXPECT_FALSE(scene->isScheduled("watch"));  // the old scene was cleaned up
    scene->release();
}

TEST_F(DirectorTest, StoppedAnimationFreezesTimeButDrainsTasks) {
    Director& d = Director::getInstance();
    int ticks = 0, tasks = 0;
    scene->schedule([&](float) { ++ticks; }, "t");
    // Time spent stopped is not made up later: two frames of 0.1 s pass in this test, but only the
    // one after the restart ticks.
    d.stopAnimation();
    MainThreadQueue::getInstance().post([&] { ++tasks; });
    d.mainLoop(0.1f);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(tasks, 1);
    d.startAnimation();
    d.mainLoop(0.1f);
    EXPECT_EQ(ticks, 1);
}

TEST_F(DirectorTest, EndExitsTheSceneOnTheNextFrame) {
    Director& d = Director::getInstance();
    scene->retain();
    // Ending only sets a flag here, and the scene keeps running until the next mainLoop takes it
    // down.
    d.end();
    EXPECT_TRUE(d.isEnded());
    EXPECT_TRUE(scene->isRunning());
    d.mainLoop(0.1f);
    EXPECT_FALSE(scene->isRunning());
    EXPECT_EQ(d.getRunningScene(), nullptr);
    scene->release();
}

TEST_F(DirectorTest, QueuedTouchesArriveInDesignSpaceWithHistory) {
    Director& d = Director::getInstance();
    std::vector<Vec2> began, moved, ended;
    Vec2 start, previous;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        began.push_back(t->getLocation());
        // Returning true claims the touch, which the moved and ended checks below depend on.
        return true;
    };
    l->onTouchMoved = [&](Touch* t, Event*) {
        moved.push_back(t->getLocation());
        previous = t->getPreviousLocation();
    };
    l->onTouchEnded = [&](Touch* t, Event*) {
        ended.push_back(t->getLocation());
        start = t->getStartLocation();
    };
    d.getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene);

    // Points are queued in screen units and arrive as (2x, 2208 - 2y): (10, 1104) becomes (20, 0),
    // and (20, 1000) becomes (40, 208). All five events are handled in order by the single
    // mainLoop below.
    d.queueTouches(EventTouch::EventCode::BEGAN, {{0, {10, 1104}}});
    d.queueTouches(EventTouch::EventCode::MOVED, {{0, {20, 1000}}});
    d.queueTouches(EventTouch::EventCode::MOVED, {{5, {1, 1}}});  // never began: dropped
    d.queueTouches(EventTouch::EventCode::ENDED, {{0, {30, 900}}});
    d.queueTouches(EventTouch::EventCode::ENDED, {{0, {30, 900}}});  // already ended: dropped
    d.mainLoop(0.016f);

    EXPECT_EQ(began, (std::vector<Vec2>{{20, 0}}));
    EXPECT_EQ(moved, (std::vector<Vec2>{{40, 208}}));
    EXPECT_EQ(previous, Vec2(20, 0));
    EXPECT_EQ(ended, (std::vector<Vec2>{{60, 408}}));
    EXPECT_EQ(start, Vec2(20, 0));
}

}  // namespace
}  // namespace eng
