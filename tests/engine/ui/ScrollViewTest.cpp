/*
 * Checks how a scroll view limits its position, holds its children and follows or ignores touches.
 * makeView puts a 400 x 300 view onto a 1000 x 900 container, so both axes scroll from -600 to 0.
 * The drag tests switch inertia off, start halfway down to leave room both ways, and compare
 * positions before and after, so a difference is the drag alone.
 */
#include "../text/UiTestSupport.h"

#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

namespace {

using eng::Size;
using eng::Vec2;
using eng::ui::ScrollView;

class ScrollViewTest : public uitest::UiFixture {
protected:
    // A 400 x 300 view onto a 1000 x 900 container.
    ScrollView* makeView(ScrollView::Direction direction) {
        ScrollView* view = ScrollView::create();
        view->setContentSize(Size(400, 300));
        view->setInnerContainerSize(Size(1000, 900));
        view->setDirection(direction);
        view->setPosition(100, 100);
        scene->addChild(view);
        return view;
    }
};

TEST_F(ScrollViewTest, PercentagesMapToTheScrollableRange) {
    ScrollView* view = makeView(ScrollView::Direction::BOTH);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -600)) << "starts at the top left";
    struct Case {
        Vec2 percent;
        // x is -600 * percent / 100 and y is -600 + 600 * percent / 100, since 0 percent is the
        // left and the top. For {50, 25} that is -300 and -600 + 150 = -450.
        Vec2 position;
    } cases[] = {
        {{0, 0}, {0, -600}},
        {{100, 100}, {-600, 0}},
        {{50, 25}, {-300, -450}},
        {{150, -20}, {-600, -600}},  // clamped
    };
    for (const Case& c : cases) {
        view->jumpToPercentBothDirection(c.percent);
        EXPECT_EQ(view->getInnerContainerPosition(), c.position) << c.percent.x << "," << c.percent.y;
    }
    view->setInnerContainerPosition(Vec2(200, -2000));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -600)) << "positions are clamped to the range";
}

TEST_F(ScrollViewTest, ChildrenLiveInTheInnerContainer) {
    ScrollView* view = makeView(ScrollView::Direction::VERTICAL);
    eng::Node* child = eng::Node::create();
    // Children, with their order and tag, are passed on to the inner container, and removeChild
    // has to look for them there too.
    view->addChild(child, 3, 42);
    EXPECT_EQ(child->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getInnerContainer()->getChildByTag(42), child);
    view->removeChild(child);
    EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(view->getChildrenCount(), 1u) << "only the inner container";
}

TEST_F(ScrollViewTest, DragsFollowOnlyTheAllowedDirection) {
    struct Case {
        ScrollView::Direction direction;
        // The finger moves by (-100, 100); an axis the direction leaves out stays at 0.
        Vec2 moved;
    } cases[] = {
        {ScrollView::Direction::VERTICAL, {0, 100}},
        {ScrollView::Direction::HORIZONTAL, {-100, 0}},
        {ScrollView::Direction::BOTH, {-100, 100}},
        {ScrollView::Direction::NONE, {0, 0}},
    };
    for (const Case& c : cases) {
        ScrollView* view = makeView(c.direction);
        view->setInertiaScrollEnabled(false);
        // y starts at -300 and x at 0, so 100 up and 100 left both fit in the range and clamping
        // cannot hide a wrong result.
        view->jumpToPercentBothDirection(Vec2(0, 50));
        const Vec2 start = view->getInnerContainerPosition();
        press({300, 200});
        // Steps of 25 per axis: each already past the tap slop, so all of the drag counts.
        for (int i = 1; i <= 4; ++i) move(Vec2(300, 200) + Vec2(-100, 100) * (static_cast<float>(i) / 4));
        release({200, 300});
        // Time for any movement after the lift to show; with inertia off there should be none.
        frames(30);
        EXPECT_EQ(view->getInnerContainerPosition() - start, c.moved) << static_cast<int>(c.direction);
        view->removeFromParent();
    }
}

// The view drags with one touch at a time; a touch lost, cancelled or given up must not keep
// it from the next drag.
TEST_F(ScrollViewTest, AViewWhoseTouchIsLostTakesTheNextDrag) {
    using Code = eng::EventTouch::EventCode;
    struct Case {
        const char* name;
        // Runs between the first move and the lift below. Some of these lift the finger
        // themselves, so that later release comes with no touch down and has to do no harm.
        std::function<void(ScrollView*)> meanwhile;  // while the first touch is down
    } cases[] = {
        {"the finger begins again: its end was lost",
         [](ScrollView*) {
             press({300, 200});
         }},
        {"the touch is cancelled",
         [](ScrollView*) {
             touch(Code::CANCELLED, {300, 250});
         }},
        {"disabled while down, enabled after the lift",
         [](ScrollView* v) {
             v->setEnabled(false);
             release({300, 250});
             v->setEnabled(true);
         }},
        {"paused while down, resumed after the lift",
         [](ScrollView* v) {
             v->pause();
             release({300, 250});
             v->resume();
         }},
    };
    for (const Case& c : cases) {
        ScrollView* view = makeView(ScrollView::Direction::VERTICAL);
        view->setInertiaScrollEnabled(false);
        view->jumpToPercentBothDirection(Vec2(0, 50));
        press({300, 200});
        move({300, 250});
        c.meanwhile(view);
        release({300, 250});
        frames(30);
        // Taken after the first touch is over, because that one may have moved the view by up to
        // 50 already.
        const Vec2 before = view->getInnerContainerPosition();
        press({300, 200});
        for (int i = 1; i <= 4; ++i) move({300, 200 + 25.f * static_cast<float>(i)});
        release({300, 300});
        frames(30);
        // The whole 100 has to arrive: a view still holding the old touch would stay where it is.
        EXPECT_EQ(view->getInnerContainerPosition() - before, Vec2(0, 100)) << c.name;
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, TouchesOutsideTheClippedViewAreNotTaken) {
    ScrollView* view = makeView(ScrollView::Direction::VERTICAL);
    EXPECT_TRUE(view->acceptsTouchAt(Vec2(150, 150)));
    // The view covers y 100..400, so this point is 50 above it. Only clipping keeps it out, as the
    // same point is accepted once clipping is off.
    EXPECT_FALSE(view->acceptsTouchAt(Vec2(150, 450)));
    view->setClippingEnabled(false);
    EXPECT_TRUE(view->acceptsTouchAt(Vec2(150, 450)));
}

}  // namespace
