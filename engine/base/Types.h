/*
 * Small value types for 2D points, sizes, rectangles, affine transforms and colours, with public
 * fields and no heap storage. A rectangle is a minimum corner plus a size, and y points up.
 * Transforms map points and rectangles and are chained with concat. Colours hold either bytes or
 * floats with 1 as full intensity, and converting one colour value to another type must be written
 * out. Nothing validates the fields, so callers keep sizes and ranges sensible.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace eng {

// Serves as position, direction or anchor fraction; the type does not tell them apart.
struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // A zero divisor is not checked and gives infinities or NaN.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison; for computed values fuzzyEquals allows for rounding.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    [[nodiscard]] float length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root when only comparing: to test for a length under 5, compare with 25.
    [[nodiscard]] constexpr float lengthSquared() const { return x * x + y * y; }
    [[nodiscard]] float distance(const Vec2& o) const { return (*this - o).length(); }
    // Positive when the vectors point less than 90 degrees apart, 0 when perpendicular, negative
    // beyond that.
    [[nodiscard]] constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Unit vector in the same direction; the zero vector stays zero.
    void normalize();
    // Works on a copy, so this vector keeps its length.
    [[nodiscard]] Vec2 getNormalized() const;
    // Each axis is tested on its own, so the accepted area is a square: with tolerance 1, (0, 0)
    // and (1, 1) match although they are about 1.41 apart.
    [[nodiscard]] bool fuzzyEquals(const Vec2& o, float tolerance) const {
        return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
    }

    // Only declared here, because Vec2 is still incomplete inside its own definition; the values
    // are in the .cpp.
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

// Lets the factor stand on the left, as in 2.f * v.
inline constexpr Vec2 operator*(float s, const Vec2& v) {
    return v * s;
}

// Kept apart from Vec2 with no conversion between them, so passing a size as a position does not
// compile. Negative values are not rejected.
struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }

    static const Size ZERO;
};

// With y up, origin is the bottom-left corner as long as the size is not negative.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    [[nodiscard]] constexpr float getMinX() const { return origin.x; }
    [[nodiscard]] constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    // Computed on each call, so moving origin shifts this edge too while the width stays: origin
    // 10 and width 4 end at 14, and after moving to 12 at 16.
    [[nodiscard]] constexpr float getMaxX() const { return origin.x + size.width; }
    [[nodiscard]] constexpr float getMinY() const { return origin.y; }
    [[nodiscard]] constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    [[nodiscard]] constexpr float getMaxY() const { return origin.y + size.height; }

    // Edges included.
    [[nodiscard]] bool containsPoint(const Vec2& p) const;
    // Rectangles that only touch along an edge intersect.
    [[nodiscard]] bool intersectsRect(const Rect& r) const;
    // Smallest rectangle covering both, including any gap between them.
    [[nodiscard]] Rect unionWithRect(const Rect& r) const;
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }

    static const Rect ZERO;
};

// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct AffineTransform {
    // The defaults form the identity. (a, b) is where the unit x vector lands and (c, d) where the
    // unit y vector lands.
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
    float tx = 0.f, ty = 0.f;

    // With scale 2 and translation (5, 1), the point (3, 4) maps to (11, 9); applyToVector would
    // give (6, 8).
    [[nodiscard]] Vec2 applyToPoint(const Vec2& p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // Applies only the linear part (for vectors and sizes).
    [[nodiscard]] Vec2 applyToVector(const Vec2& v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // Axis-aligned bounds of the transformed rectangle.
    [[nodiscard]] Rect applyToRect(const Rect& r) const;
    // This transform followed by `then`.
    [[nodiscard]] AffineTransform concat(const AffineTransform& then) const;
    // Identity when singular (a collapsed node has no meaningful inverse).
    [[nodiscard]] AffineTransform invert() const;
    // Compares exactly, so a full turn built by rotation(360) may fail this test through rounding.
    [[nodiscard]] bool isIdentity() const { return *this == Identity; }
    bool operator==(const AffineTransform& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }

    static AffineTransform translation(float x, float y) { return {1.f, 0.f, 0.f, 1.f, x, y}; }
    // Scales about (0, 0). To keep another point fixed, move it to the origin first and back
    // afterwards. A zero factor makes the transform singular, and invert then answers Identity.
    static AffineTransform scale(float sx, float sy) { return {sx, 0.f, 0.f, sy, 0.f, 0.f}; }
    // Clockwise on screen for positive degrees (y up).
    static AffineTransform rotation(float degrees);

    static const AffineTransform Identity;
};

// Declared early because Color3B and Color4B have constructors taking types defined further down.
struct Color4B;
struct Color4F;

// Has no alpha; turning it into a four-channel colour means supplying one or taking the default of
// Color4F. The default value is black.
struct Color3B {
    uint8_t r = 0, g = 0, b = 0;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
    // Explicit because the alpha is dropped.
    explicit Color3B(const Color4B& c);
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B RED;
    static const Color3B GREEN;
    static const Color3B BLUE;
    static const Color3B YELLOW;
    static const Color3B MAGENTA;
    static const Color3B ORANGE;
    static const Color3B GRAY;
};

// The default is fully transparent, equal to TRANSPARENT and not to BLACK, whose alpha is 255.
struct Color4B {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
    constexpr Color4B(const Color3B& c, uint8_t pa) : r(c.r), g(c.g), b(c.b), a(pa) {}
    // Clamps each channel to 0..1 and rounds, so 1.2 becomes 255 and -0.1 becomes 0.
    explicit Color4B(const Color4F& c);
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B WHITE;
    static const Color4B BLACK;
    static const Color4B RED;
    static const Color4B GREEN;
    static const Color4B BLUE;
    static const Color4B TRANSPARENT;
};

// Values outside 0..1 are kept as they are; clamping happens only on conversion to Color4B.
struct Color4F {
    float r = 0.f, g = 0.f, b = 0.f, a = 0.f;

    constexpr Color4F() = default;
    constexpr Color4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
    explicit Color4F(const Color4B& c);
    // Opaque unless told otherwise, unlike the default constructor, which leaves alpha at 0.
    explicit Color4F(const Color3B& c, float pa = 1.f);
    constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    static const Color4F WHITE;
    static const Color4F BLACK;
};

}  // namespace eng
