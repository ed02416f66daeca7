/*
 * Checks the 2D vector, rectangle and affine transform types against results worked out by hand,
 * with a small tolerance where rotation or division brings in rounding.
 */
#include "engine/base/Types.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

void expectNear(const Vec2& got, const Vec2& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
}

TEST(AffineTransformTest, RotationIsClockwiseAndConcatAppliesInOrder) {
    // 90 degrees clockwise with y up: +x turns to -y.
    expectNear(AffineTransform::rotation(90).applyToPoint({1, 0}), {0, -1});
    // Scale then translate differs from translate then scale.
    const auto scaleThenMove = AffineTransform::scale(2, 3).concat(AffineTransform::translation(10, 20));
    // (1, 1) is scaled to (2, 3) and then moved to (12, 23).
    expectNear(scaleThenMove.applyToPoint({1, 1}), {12, 23});
    const auto moveThenScale = AffineTransform::translation(10, 20).concat(AffineTransform::scale(2, 3));
    // (1, 1) is moved to (11, 21) and then scaled to (22, 63).
    expectNear(moveThenScale.applyToPoint({1, 1}), {22, 63});
}

TEST(AffineTransformTest, InverseUndoesAndSingularGivesIdentity) {
    const auto t = AffineTransform::scale(-2, 0.5f)
                       .concat(AffineTransform::rotation(33))
                       .concat(AffineTransform::translation(7, -4));
    const Vec2 p{3.5f, -8};
    expectNear(t.invert().applyToPoint(t.applyToPoint(p)), p);
    // A scale of 0 on x flattens the plane to a line and has no inverse, so identity stands in for
    // it.
    EXPECT_TRUE(AffineTransform::scale(0, 1).invert().isIdentity());
}

// The corner (2, 0) turns to (d, -d), (0, 2) to (d, d) and (2, 2) to (2d, 0), while the origin
// stays, which gives the bounds below.
TEST(AffineTransformTest, ApplyToRectGivesAxisAlignedBounds) {
    const Rect r = AffineTransform::rotation(45).applyToRect(Rect(0, 0, 2, 2));
    const float d = std::sqrt(2.f);
    EXPECT_NEAR(r.getMinX(), 0, 1e-4f);
    EXPECT_NEAR(r.getMaxX(), 2 * d, 1e-4f);
    EXPECT_NEAR(r.getMinY(), -d, 1e-4f);
    EXPECT_NEAR(r.getMaxY(), d, 1e-4f);
}

TEST(RectTest, ContainmentIntersectionAndUnion) {
    const Rect a(0, 0, 10, 10);
    EXPECT_TRUE(a.containsPoint({10, 10}));  // edges count
    EXPECT_FALSE(a.containsPoint({10.01f, 5}));
    EXPECT_TRUE(a.intersectsRect(Rect(10, 10, 5, 5)));  // touching corners
    EXPECT_FALSE(a.intersectsRect(Rect(10.5f, 0, 5, 5)));
    // The second rectangle spans x -5 to -2 and y 4 to 24, so the union spans x -5 to 10 and y 0
    // to 24.
    EXPECT_EQ(a.unionWithRect(Rect(-5, 4, 3, 20)), Rect(-5, 0, 15, 24));
}

TEST(Vec2Test, NormalizeKeepsZeroAtZero) {
    // Dividing by a length of 0 would give NaN.
    EXPECT_EQ(Vec2().getNormalized(), Vec2::ZERO);
    expectNear(Vec2(3, 4).getNormalized(), {0.6f, 0.8f});
    EXPECT_FLOAT_EQ(Vec2(1, 1).distance({4, 5}), 5.f);
}

}  // namespace
}  // namespace eng
