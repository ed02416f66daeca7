/*
 * Defines the shared constants and the longer geometry, transform and colour operations. Rectangle
 * work goes through minimum and maximum edges and is turned back into origin and size. Transforms
 * are written in member order a, b, c, d, tx, ty, and apart from Vec2::normalize the functions
 * leave their operands unchanged.
 */
#include "engine/base/Types.h"

#include <algorithm>
#include <numbers>

namespace eng {

// These constants are built from literals at compile time, so other static initialisers may use
// them. Anchors are fractions of width and height with y up, so (0, 1) is the top left.
const Vec2 Vec2::ZERO{0.f, 0.f};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.f, 0.f};
const Vec2 Vec2::ANCHOR_TOP_LEFT{0.f, 1.f};
const Vec2 Vec2::ANCHOR_BOTTOM_RIGHT{1.f, 0.f};
const Vec2 Vec2::ANCHOR_TOP_RIGHT{1.f, 1.f};
const Vec2 Vec2::ANCHOR_MIDDLE_LEFT{0.f, 0.5f};
const Vec2 Vec2::ANCHOR_MIDDLE_RIGHT{1.f, 0.5f};
const Vec2 Vec2::ANCHOR_MIDDLE_TOP{0.5f, 1.f};
const Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM{0.5f, 0.f};
const Size Size::ZERO{0.f, 0.f};
const Rect Rect::ZERO{0.f, 0.f, 0.f, 0.f};
const AffineTransform AffineTransform::Identity{1.f, 0.f, 0.f, 1.f, 0.f, 0.f};

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::YELLOW{255, 255, 0};
const Color3B Color3B::MAGENTA{255, 0, 255};
const Color3B Color3B::ORANGE{255, 127, 0};
const Color3B Color3B::GRAY{166, 166, 166};
const Color4B Color4B::WHITE{255, 255, 255, 255};
const Color4B Color4B::BLACK{0, 0, 0, 255};
const Color4B Color4B::RED{255, 0, 0, 255};
const Color4B Color4B::GREEN{0, 255, 0, 255};
const Color4B Color4B::BLUE{0, 0, 255, 255};
const Color4B Color4B::TRANSPARENT{0, 0, 0, 0};
const Color4F Color4F::WHITE{1.f, 1.f, 1.f, 1.f};
const Color4F Color4F::BLACK{0.f, 0.f, 0.f, 1.f};

void Vec2::normalize() {
    const float len = length();
    // Dividing a zero vector by its length would give NaN.
    if (len > 0.f) {
        x /= len;
        y /= len;
    }
}

Vec2 Vec2::getNormalized() const {
    Vec2 v = *this;
    v.normalize();
    return v;
}

// Expects a size that is not negative: a negative width puts the maximum below the minimum, and no
// point matches.
bool Rect::containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& r) const {
    // Looks for a gap on either axis. Spans 0..10 and 10..20 have none, since 10 < 10 is false.
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
}

// An empty rectangle still counts as a point: ZERO joined with (10, 10, 5, 5) gives (0, 0, 15,
// 15).
Rect Rect::unionWithRect(const Rect& r) const {
    const float minX = std::min(getMinX(), r.getMinX());
    const float minY = std::min(getMinY(), r.getMinY());
    const float maxX = std::max(getMaxX(), r.getMaxX());
    const float maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect AffineTransform::applyToRect(const Rect& r) const {
    // Rotation can make any corner the extreme one, so all four are mapped. Turning (0, 0, 2, 1)
    // by 90 degrees gives about (0, -2, 1, 2).
    const Vec2 p[4] = {applyToPoint({r.getMinX(), r.getMinY()}), applyToPoint({r.getMaxX(), r.getMinY()}),
                       applyToPoint({r.getMinX(), r.getMaxY()}), applyToPoint({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::concat(const AffineTransform& t) const {
    // Order matters, because this translation also passes through t: moving by 5 and then doubling
    // gives tx 10, doubling first gives 5.
    return {a * t.a + b * t.c, a * t.b + b * t.d,          c * t.a + d * t.c,
            c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::invert() const {
    const float det = a * d - b * c;
    // Only an exact zero is caught; a tiny determinant still yields very large entries.
    if (det == 0.f) return Identity;
    const float inv = 1.f / det;
    // The translation is undone through the inverted linear part: scale 2 with tx 10 becomes scale
    // 0.5 with tx -5, so 3 maps to 16 and back to 3.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

AffineTransform AffineTransform::rotation(float degrees) {
    const float rad = degrees * std::numbers::pi_v<float> / 180.f;
    const float cs = std::cos(rad);
    const float sn = std::sin(rad);
    // Clockwise with y up: (1, 0) turns towards (0, -1).
    return {cs, -sn, sn, cs, 0.f, 0.f};
}

namespace {
uint8_t toByte(float v) {
    // Clamped first because converting an out-of-range float to a byte is undefined. Adding 0.5
    // rounds to nearest, so 0.5 becomes 128.
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}
}  // namespace

Color3B::Color3B(const Color4B& c) : r(c.r), g(c.g), b(c.b) {}
Color4B::Color4B(const Color4F& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}
// Dividing by 255 makes a full byte exactly 1, and toByte turns each result back into the same
// byte.
Color4F::Color4F(const Color4B& c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
Color4F::Color4F(const Color3B& c, float pa) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(pa) {}

}  // namespace eng
