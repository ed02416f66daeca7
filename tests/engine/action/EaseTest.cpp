/*
 * Checks easing at two levels. The table test calls the tween functions directly and compares them
 * with reference values, without a scene. The action tests wrap a MoveBy in an ease action, run it
 * on a node through the fixture's frames, and compare the node's x with distance times the same
 * tween function, so they rely on the table test for the curves themselves. In each frames call on
 * a new action the leading 0 step marks its start, and the later steps add up to the elapsed time.
 */
#include "tests/engine/scene/SceneFixture.h"

#include "engine/action/ActionEase.h"
#include "engine/action/Tween.h"

#include <gtest/gtest.h>

#include <functional>

namespace eng {
namespace {

// One row of the reference table. The std::function hides whether a curve takes only the time or
// also a period or rate, which the row's lambda then fixes.
struct Curve {
    const char* name;
    std::function<float(float)> f;
    // The order is tied to the ts array in the test below: at[i] is the value expected at ts[i],
    // so a change to one needs the same change to the other.
    float at[4];  // at t = 0.15, 0.33, 0.5, 0.8, from the standard equations
};

const Curve kCurves[] = {
    {"sineIn", [](float t) { return tween::sineEaseIn(t); }, {0.027630f, 0.131368f, 0.292893f, 0.690983f}},
    {"sineOut", [](float t) { return tween::sineEaseOut(t); }, {0.233445f, 0.495459f, 0.707107f, 0.951057f}},
    {"sineInOut",
     [](float t) { return tween::sineEaseInOut(t); },
     {0.054497f, 0.245479f, 0.500000f, 0.904508f}},
    {"quadIn", [](float t) { return tween::quadEaseIn(t); }, {0.022500f, 0.108900f, 0.250000f, 0.640000f}},
    {"quadOut", [](float t) { return tween::quadEaseOut(t); }, {0.277500f, 0.551100f, 0.750000f, 0.960000f}},
    {"quadInOut",
     [](float t) { return tween::quadEaseInOut(t); },
     {0.045000f, 0.217800f, 0.500000f, 0.920000f}},
    {"cubicIn", [](float t) { return tween::cubicEaseIn(t); }, {0.003375f, 0.035937f, 0.125000f, 0.512000f}},
    {"cubicOut",
     [](float t) { return tween::cubicEaseOut(t); },
     {0.385875f, 0.699237f, 0.875000f, 0.992000f}},
    {"cubicInOut",
     [](float t) { return tween::cubicEaseInOut(t); },
     {0.013500f, 0.143748f, 0.500000f, 0.968000f}},
    {"quartIn", [](float t) { return tween::quartEaseIn(t); }, {0.000506f, 0.011859f, 0.062500f, 0.409600f}},
    {"quartOut",
     [](float t) { return tween::quartEaseOut(t); },
     {0.477994f, 0.798489f, 0.937500f, 0.998400f}},
    {"quartInOut",
     [](float t) { return tween::quartEaseInOut(t); },
     {0.004050f, 0.094874f, 0.500000f, 0.987200f}},
    {"quintIn", [](float t) { return tween::quintEaseIn(t); }, {0.000076f, 0.003914f, 0.031250f, 0.327680f}},
    {"quintOut",
     [](float t) { return tween::quintEaseOut(t); },
     {0.556295f, 0.864987f, 0.968750f, 0.999680f}},
    {"quintInOut",
     [](float t) { return tween::quintEaseInOut(t); },
     {0.001215f, 0.062617f, 0.500000f, 0.994880f}},
    {"expoIn", [](float t) { return tween::expoEaseIn(t); }, {0.002762f, 0.009618f, 0.031250f, 0.250000f}},
    {"expoOut", [](float t) { return tween::expoEaseOut(t); }, {0.646447f, 0.898468f, 0.968750f, 0.996094f}},
    {"expoInOut",
     [](float t) { return tween::expoEaseInOut(t); },
     {0.003906f, 0.047366f, 0.500000f, 0.992188f}},
    {"circIn", [](float t) { return tween::circEaseIn(t); }, {0.011314f, 0.056019f, 0.133975f, 0.400000f}},
    {"circOut", [](float t) { return tween::circEaseOut(t); }, {0.526783f, 0.742361f, 0.866025f, 0.979796f}},
    {"circInOut",
     [](float t) { return tween::circEaseInOut(t); },
     {0.023030f, 0.124367f, 0.500000f, 0.958258f}},
    {"elasticIn",
     [](float t) { return tween::elasticEaseIn(t); },
     {0.001381f, 0.001005f, -0.015625f, -0.125000f}},
    {"elasticOut",
     [](float t) { return tween::elasticEaseOut(t); },
     {1.353553f, 0.917859f, 1.015625f, 1.001953f}},
    {"elasticInOut",
     [](float t) { return tween::elasticEaseInOut(t); },
     {-0.001953f, 0.031694f, 0.500000f, 0.992188f}},
    {"bounceIn",
     [](float t) { return tween::bounceEaseIn(t); },
     {0.054844f, 0.132694f, 0.234375f, 0.697500f}},
    {"bounceOut",
     [](float t) { return tween::bounceEaseOut(t); },
     {0.170156f, 0.823556f, 0.765625f, 0.940000f}},
    {"bounceInOut",
     [](float t) { return tween::bounceEaseInOut(t); },
     {0.034687f, 0.062888f, 0.500000f, 0.886250f}},
    {"backIn", [](float t) { return tween::backEaseIn(t); }, {-0.029168f, -0.088215f, -0.087698f, 0.294198f}},
    {"backOut", [](float t) { return tween::backEaseOut(t); }, {0.570284f, 0.951304f, 1.087697f, 1.046451f}},
    {"backInOut",
     [](float t) { return tween::backEaseInOut(t); },
     {-0.068240f, -0.048410f, 0.500000f, 1.092556f}},
    {"elasticIn period 0.45",
     [](float t) { return tween::elasticEaseIn(t, 0.45f); },
     {0.002116f, -0.009595f, 0.023939f, -0.234923f}},
    {"elasticOut period 0.45",
     [](float t) { return tween::elasticEaseOut(t, 0.45f); },
     {1.176777f, 1.010613f, 0.976061f, 0.999322f}},
    {"elasticInOut period 0.45",
     [](float t) { return tween::elasticEaseInOut(t, 0.45f); },
     {-0.003671f, 0.001653f, 0.500000f, 1.003906f}},
    {"rateIn 2.5",
     [](float t) { return tween::easeIn(t, 2.5f); },
     {0.008714f, 0.062558f, 0.176777f, 0.572433f}},
    {"rateOut 2.5",
     [](float t) { return tween::easeOut(t, 2.5f); },
     {0.468205f, 0.641809f, 0.757858f, 0.914610f}},
    {"rateInOut 2.5",
     [](float t) { return tween::easeInOut(t, 2.5f); },
     {0.024648f, 0.176942f, 0.500000f, 0.949404f}},
};

TEST(TweenTest, EveryCurveMatchesTheStandardEquations) {
    const float ts[4] = {0.15f, 0.33f, 0.5f, 0.8f};
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        // The ends are held to a tighter bound than the middle, because an action must start and
        // finish exactly in place. The plain exponential 2^(10 * (t - 1)) gives about 0.00098 at t
        // = 0 and would fail here, so such a curve has to treat its ends separately.
        EXPECT_NEAR(c.f(0.f), 0.f, 1e-6f);
        EXPECT_NEAR(c.f(1.f), 1.f, 1e-6f);
        // The tolerance covers both the rounding of the table and float arithmetic inside the
        // curves.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(c.f(ts[i]), c.at[i], 2e-5f) << "t=" << ts[i];
    }
}

using EaseActionTest = test::SceneFixture;

// Each wrapper drives its inner action through the matching curve.
TEST_F(EaseActionTest, WrappersReshapeTheInnerActionsTime) {
    // Pairs the factory of an ease action with the tween function it has to follow. The factory
    // takes the inner action, so the loop below can build a new one for each row.
    struct Wrapper {
        const char* name;
        std::function<ActionInterval*(ActionInterval*)> wrap;
        std::function<float(float)> curve;
    };
    // The default elastic row pins the period used when none is given: it must equal 0.3. The rows
    // with 3 and 0.45 check that the extra argument reaches the curve.
    const Wrapper wrappers[] = {
        {"rate in", [](ActionInterval* a) { return EaseIn::create(a, 3.f); },
         [](float t) { return tween::easeIn(t, 3.f); }},
        {"sine out", [](ActionInterval* a) { return EaseSineOut::create(a); }, tween::sineEaseOut},
        {"quad in-out", [](ActionInterval* a) { return EaseQuadInOut::create(a); }, tween::quadEaseInOut},
        {"cubic in", [](ActionInterval* a) { return EaseCubicIn::create(a); }, tween::cubicEaseIn},
        {"quart out", [](ActionInterval* a) { return EaseQuartOut::create(a); }, tween::quartEaseOut},
        {"quint in-out", [](ActionInterval* a) { return EaseQuintInOut::create(a); }, tween::quintEaseInOut},
        {"expo in", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, tween::expoEaseIn},
        {"circ out", [](ActionInterval* a) { return EaseCircleOut::create(a); }, tween::circEaseOut},
        {"elastic out 0.45", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.45f); },
         [](float t) { return tween::elasticEaseOut(t, 0.45f); }},
        {"elastic in default", [](ActionInterval* a) { return EaseElasticIn::create(a); },
         [](float t) { return tween::elasticEaseIn(t, 0.3f); }},
        {"bounce in-out", [](ActionInterval* a) { return EaseBounceInOut::create(a); },
         tween::bounceEaseInOut},
        {"back in", [](ActionInterval* a) { return EaseBackIn::create(a); }, tween::backEaseIn},
    };
    for (const Wrapper& w : wrappers) {
        SCOPED_TRACE(w.name);
        // A new node for each wrapper starts at x = 0 with no other action, so the position read
        // below comes from this wrapper alone.
        Node* n = Node::create();
        scene->addChild(n);
        // The long distance magnifies errors in the curve: 0.05 units of 1000 is a deviation of
        // 0.00005 in the eased time.
        n->runAction(w.wrap(MoveBy::create(1.f, {1000, 0})));
        // For quad in-out, time 0.3 eases to 2 * 0.3 * 0.3 = 0.18, so x must be 180.
        frames({0.f, 0.3f});
        EXPECT_NEAR(n->getPositionX(), 1000 * w.curve(0.3f), 0.05f);
        // The elapsed time is now 0.3 + 0.4 = 0.7. Quad in-out gives 1 - 2 * 0.3 * 0.3 = 0.82,
        // which puts x at 820.
        frames({0.4f});
        EXPECT_NEAR(n->getPositionX(), 1000 * w.curve(0.7f), 0.05f);
        // This step runs past the end, to 1.2 of 1 second. The move must stop at its full distance
        // and the finished action must leave the node.
        frames({0.5f});
        EXPECT_NEAR(n->getPositionX(), 1000, 0.05f);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

// Reversing changes two things at once: the inner move runs backwards and the ease-in becomes an
// ease-out.
TEST_F(EaseActionTest, ReverseMirrorsTheCurveAndTheMotion) {
    Node* n = Node::create();
    scene->addChild(n);
    ActionEase* reversed = EaseSineIn::create(MoveBy::create(1.f, {100, 0}))->reverse();
    // Stops the test here on null, since the next line would hand that null to runAction.
    ASSERT_NE(reversed, nullptr);
    n->runAction(reversed);
    frames({0.f, 0.5f});
    // Sine-out at 0.5 is 0.7071, so x is about -70.71. Had the reverse kept the sine-in curve, x
    // would be about -29.29.
    EXPECT_NEAR(n->getPositionX(), -100 * tween::sineEaseOut(0.5f), 1e-3f);
    // Easing an action without a reverse has none either.
    EXPECT_EQ(EaseSineIn::create(MoveTo::create(1.f, {1, 1}))->reverse(), nullptr);
    // A missing inner action is refused at creation, so a null from a failed inner create passes
    // on as null.
    EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);
}

}  // namespace
}  // namespace eng
