#include "framework/dvi/Touch.h"
#include "framework/sys/Time.h"

#include "engine/scene/Director.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using ruk::dvi::Touch;
using ruk::sys::Time;

constexpr double kFrame = 1.0 / 60.0;

// Frame steps of the clock are whole sixtieths: a step of n frames lasts n/60 s.
double framesToSeconds(int frames) {
    return frames * kFrame + 0.0005;
}

class TouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Clock::useManual(eng::TimeValue{1'700'000'000, 0});
        Time::Terminate();
        ASSERT_TRUE(Time::Init());
    }
    void TearDown() override {
        Time::Terminate();
        eng::Clock::useSystem();
    }

    // One frame of the scene frame: the clock, then the tracker.
    void step(Touch& touch, int frames = 1) {
        eng::Clock::advance(framesToSeconds(frames));
        Time::Update();
        ASSERT_EQ(Time::GetFrames(), frames);
        touch.Update(0.0f);
    }

    void down(Touch& touch, eng::Vec2 p) { touch.SetTouchDownInfo(p, p, m_Identity); }
    void move(Touch& touch, eng::Vec2 p) { touch.SetTouchMovedInfo(p, p, m_Identity); }
    void up(Touch& touch, eng::Vec2 p) { touch.SetTouchUpInfo(p, p, m_Identity); }

    const Touch::Matrix m_Identity = Touch::IdentityMatrix();
};

// Holding still: frames, not updates, decide between a tap and a long tap.
struct HoldCase {
    std::string name;
    std::vector<int> steps;  // clock frame step of each update while the finger is down
    float moveX;             // how far the finger creeps from the press point
    bool tap;
    bool longTap;
};

class TouchHoldTest : public TouchTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(TouchHoldTest, ReleaseClassifiesThePress) {
    const HoldCase& c = GetParam();
    Touch touch;
    const eng::Vec2 start{200.0f, 300.0f};
    down(touch, start);
    for (size_t i = 0; i < c.steps.size(); ++i) {
        // Creeping 10 units an update: no single step is large, the distance from the press is.
        if (i > 0 && c.moveX != 0.0f) move(touch, start + eng::Vec2{std::min(10.0f * i, c.moveX), 0.0f});
        step(touch, c.steps[i]);
        if (i == 0) {
            EXPECT_TRUE(touch.IsPressed());
        } else {
            EXPECT_FALSE(touch.IsPressed());
        }
        EXPECT_FALSE(touch.IsReleased());
    }
    // A wandering finger comes back before lifting: moving once is enough to spoil the tap.
    move(touch, start);
    up(touch, start);
    step(touch);
    EXPECT_TRUE(touch.IsReleased());
    EXPECT_FALSE(touch.IsDown());
    EXPECT_EQ(touch.IsTap(), c.tap);
    EXPECT_EQ(touch.IsLongTap(), c.longTap);
    EXPECT_EQ(touch.IsMoved(), c.moveX > 50.0f);

    // The signals last one update only.
    step(touch);
    EXPECT_FALSE(touch.IsReleased());
    EXPECT_FALSE(touch.IsTap());
    EXPECT_FALSE(touch.IsLongTap());
}

std::vector<int> repeated(int step, int count) {
    return std::vector<int>(static_cast<size_t>(count), step);
}

std::vector<int> uneven59() {
    std::vector<int> s = repeated(3, 13);                               // 39
    for (int f : {2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1}) s.push_back(f);  // 59
    return s;
}

INSTANTIATE_TEST_SUITE_P(Cases, TouchHoldTest,
                         ::testing::Values(HoldCase{"still59", repeated(1, 59), 0.0f, true, false},
                                           HoldCase{"still60", repeated(1, 60), 0.0f, false, true},
                                           HoldCase{"moved51", repeated(1, 59), 51.0f, false, false},
                                           HoldCase{"moved51long", repeated(1, 80), 51.0f, false, false},
                                           HoldCase{"within50", repeated(1, 10), 50.0f, true, false},
                                           HoldCase{"uneven59", uneven59(), 0.0f, true, false},
                                           HoldCase{"threes60", repeated(3, 20), 0.0f, false, true},
                                           HoldCase{"stall", repeated(3, 1), 0.0f, true, false}),
                         [](const auto& tc) { return tc.param.name; });

TEST_F(TouchTest, PressAndReleaseBetweenTwoUpdatesStillTaps) {
    Touch touch;
    down(touch, {10.0f, 10.0f});
    up(touch, {10.0f, 10.0f});
    step(touch);
    EXPECT_TRUE(touch.IsPressed());
    EXPECT_FALSE(touch.IsReleased());
    step(touch);
    EXPECT_TRUE(touch.IsReleased());
    EXPECT_TRUE(touch.IsTap());
    EXPECT_FALSE(touch.IsDown());
}

// Positions of the finger at each update after the press at (500, 500), then release.
struct GestureCase {
    std::string name;
    std::vector<eng::Vec2> path;
    bool flickLeft, flickRight, flickUp, flickDown;
    bool swipeLeft, swipeRight, swipeUp, swipeDown;
};

class TouchGestureTest : public TouchTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(TouchGestureTest, ReleaseSetsFlickAndSwipeFlags) {
    const GestureCase& c = GetParam();
    Touch touch;
    const eng::Vec2 start{500.0f, 500.0f};
    down(touch, start);
    step(touch);
    for (const eng::Vec2& p : c.path) {
        move(touch, start + p);
        step(touch);
    }
    up(touch, start + c.path.back());
    step(touch);
    ASSERT_TRUE(touch.IsReleased());
    EXPECT_EQ(touch.IsFlickLeft(), c.flickLeft);
    EXPECT_EQ(touch.IsFlickRight(), c.flickRight);
    EXPECT_EQ(touch.IsFlickUp(), c.flickUp);
    EXPECT_EQ(touch.IsFlickDown(), c.flickDown);
    EXPECT_EQ(touch.IsSwipeLeft(), c.swipeLeft);
    EXPECT_EQ(touch.IsSwipeRight(), c.swipeRight);
    EXPECT_EQ(touch.IsSwipeUp(), c.swipeUp);
    EXPECT_EQ(touch.IsSwipeDown(), c.swipeDown);
    // Cleared at release.
    EXPECT_EQ(touch.GetMove(), eng::Vec2(0.0f, 0.0f));
    EXPECT_EQ(touch.GetPos(), eng::Vec2(0.0f, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchGestureTest,
    ::testing::Values(
        // Fast to the end: both signals.
        GestureCase{"swipeAndFlickRight",
                    {{190, 0}, {380, 0}, {400, 0}},
                    false,
                    true,
                    false,
                    false,
                    false,
                    true,
                    false,
                    false},
        // Same distance, slowing down at the end: a swipe but no flick.
        GestureCase{"swipeOnlyRight",
                    {{200, 0}, {395, 0}, {400, 0}},
                    false,
                    false,
                    false,
                    false,
                    false,
                    true,
                    false,
                    false},
        // Short and fast: a flick without a swipe.
        GestureCase{"flickLeft", {{-15, 0}}, true, false, false, false, false, false, false, false},
        GestureCase{
            "swipeDown", {{0, -200}, {0, -400}}, false, false, false, true, false, false, false, true},
        GestureCase{
            "swipeUpLeft", {{-200, 200}, {-400, 400}}, true, false, true, false, true, false, true, false},
        // Exactly on the thresholds: neither.
        GestureCase{"thresholds",
                    {{160, 0}, {310, 0}, {320, 0}},
                    false,
                    false,
                    false,
                    false,
                    false,
                    false,
                    false,
                    false}),
    [](const auto& tc) { return tc.param.name; });

// Repeat ticks: the press itself, then 38 frames after it, then every 8 frames.
struct RepeatCase {
    std::string name;
    std::vector<int> steps;
    std::vector<int> repeatAtFrame;  // held frames after the updates that report a repeat
    int finalCount;
};

class TouchRepeatTest : public TouchTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(TouchRepeatTest, RepeatsWhileHeld) {
    const RepeatCase& c = GetParam();
    Touch touch;
    down(touch, {50.0f, 50.0f});
    std::vector<int> seen;
    for (int frames : c.steps) {
        step(touch, frames);
        if (touch.IsRepeat()) seen.push_back(touch.GetHoldFrames());
    }
    EXPECT_EQ(seen, c.repeatAtFrame);
    EXPECT_EQ(touch.GetRepeatCount(), c.finalCount);

    up(touch, {50.0f, 50.0f});
    step(touch);
    EXPECT_FALSE(touch.IsRepeat());
    EXPECT_EQ(touch.GetRepeatCount(), 0);
    // A new press starts counting from scratch.
    down(touch, {50.0f, 50.0f});
    for (int i = 0; i < 37; ++i) step(touch);
    EXPECT_EQ(touch.GetRepeatCount(), 0);
    step(touch);
    EXPECT_EQ(touch.GetRepeatCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchRepeatTest,
    ::testing::Values(RepeatCase{"sixty", repeated(1, 55), {1, 38, 46, 54}, 3},
                      // Three frames an update: ticks land on the first update at or
                      // past each due frame, and none is lost.
                      RepeatCase{"twenty", repeated(3, 20), {3, 39, 48, 54}, 3},
                      RepeatCase{"stallAtStart", {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2}, {3, 38}, 1}),
    [](const auto& tc) { return tc.param.name; });

// Two fingers: spreading is positive, pinching negative, moving together nothing.
struct ZoomCase {
    std::string name;
    eng::Vec2 a0, b0, a1, b1;
    float expected;
};

class TouchZoomTest : public TouchTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(TouchZoomTest, ZoomParamOverOneFrame) {
    const ZoomCase& c = GetParam();
    Touch trackers[2];
    down(trackers[0], c.a0);
    down(trackers[1], c.b0);
    step(trackers[0]);
    trackers[1].Update(0.0f);
    move(trackers[0], c.a1);
    move(trackers[1], c.b1);
    EXPECT_FLOAT_EQ(Touch::GetZoomParam(trackers, 2), c.expected);
    EXPECT_FLOAT_EQ(Touch::GetZoomParam(trackers, 1), 0.0f);

    const float zoom = Touch::GetZoomParam(trackers, 2);
    trackers[0].Update(zoom);
    trackers[1].Update(zoom);
    EXPECT_FLOAT_EQ(trackers[0].GetZoom(), c.expected);
    // Measured against the previous frame: standing still afterwards gives 0.
    EXPECT_FLOAT_EQ(Touch::GetZoomParam(trackers, 2), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchZoomTest,
    ::testing::Values(ZoomCase{"spread", {100, 100}, {200, 100}, {50, 100}, {250, 100}, 100.0f},
                      ZoomCase{"pinch", {100, 100}, {400, 500}, {130, 140}, {370, 460}, -100.0f},
                      ZoomCase{"oneFingerOut", {100, 100}, {200, 100}, {100, 100}, {230, 100}, 30.0f},
                      ZoomCase{"parallel", {100, 100}, {200, 300}, {140, 130}, {240, 330}, 0.0f},
                      // Same way but drifting apart: still not a pinch.
                      ZoomCase{"sameWay", {100, 100}, {200, 100}, {150, 100}, {400, 100}, 0.0f},
                      ZoomCase{"crossing", {100, 100}, {200, 100}, {200, 100}, {100, 100}, 0.0f}),
    [](const auto& tc) { return tc.param.name; });

TEST_F(TouchTest, ZoomNeedsBothFingersDown) {
    Touch trackers[2];
    down(trackers[0], {100, 100});
    step(trackers[0]);
    // Finger 1 never went down; counted as down, its stale point would make this a spread.
    move(trackers[0], {120, 120});
    trackers[1].SetTouchMovedInfo({-10, -10}, {-10, -10}, m_Identity);
    EXPECT_FLOAT_EQ(Touch::GetZoomParam(trackers, 2), 0.0f);
}

// Rays unproject the view point through the inverse of a column-major matrix.
TEST_F(TouchTest, RaysUnprojectThroughTheViewMatrix) {
    eng::Director::getInstance().setFrameSize(400.0f, 800.0f);
    Touch touch;
    Touch::Matrix shifted = Touch::IdentityMatrix();
    shifted[12] = 3.0f;  // translate x by 3
    const eng::Vec2 centre{200.0f, 400.0f};
    touch.SetTouchDownInfo({0, 0}, centre, shifted);
    EXPECT_FLOAT_EQ(touch.GetDownRay().origin[0], -3.0f);
    EXPECT_FLOAT_EQ(touch.GetDownRay().origin[1], 0.0f);
    EXPECT_FLOAT_EQ(touch.GetDownRay().origin[2], -1.0f);
    EXPECT_FLOAT_EQ(touch.GetDownRay().direction[2], 1.0f);

    // Top-left view corner is (-1, 1) before the matrix.
    touch.SetTouchMovedInfo({0, 0}, {0.0f, 0.0f}, Touch::IdentityMatrix());
    EXPECT_FLOAT_EQ(touch.GetRay().origin[0], -1.0f);
    EXPECT_FLOAT_EQ(touch.GetRay().origin[1], 1.0f);
    // The press ray is kept.
    EXPECT_FLOAT_EQ(touch.GetDownRay().origin[0], -3.0f);

    // A singular matrix gives an empty ray rather than garbage.
    touch.SetTouchUpInfo({0, 0}, centre, Touch::Matrix{});
    EXPECT_FLOAT_EQ(touch.GetUpRay().direction[2], 0.0f);
}

}  // namespace
