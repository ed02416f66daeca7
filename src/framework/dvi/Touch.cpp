/*
 * Turns raw touch events into state that can be polled: presses, releases, taps, flicks, swipes,
 * key-like repeats and a picking ray. The three Set methods record positions, rays and whether the
 * finger is down as events arrive; Update then compares that with what the previous Update saw and
 * derives the gestures. Its flags therefore last until the next Update. GetZoomParam compares
 * current with previous positions, which Update makes equal, so it has to be read after the moves
 * and before Update.
 */
#include "framework/dvi/Touch.h"

#include "framework/sys/Time.h"

#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace ruk::dvi {

namespace {

using Vec4 = std::array<float, 4>;

// Inverse of a column-major 4x4 by cofactors; none when singular.
std::optional<Touch::Matrix> invert(const Touch::Matrix& m) {
    // Holds the transposed cofactors until the division by the determinant at the end turns them
    // into the inverse.
    Touch::Matrix inv{};
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];

    // Expands along m[0] to m[3], reusing the cofactors just worked out for those four elements.
    const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // A determinant this close to zero would blow the division up, so the matrix counts as
    // singular.
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    for (float& v : inv) v /= det;
    return inv;
}

Vec4 transform(const Touch::Matrix& m, const Vec4& v) {
    Vec4 r{};
    for (int row = 0; row < 4; ++row) {
        // Column-major storage puts row r of column c at m[c * 4 + r], hence the steps of four.
        r[row] = m[row] * v[0] + m[4 + row] * v[1] + m[8 + row] * v[2] + m[12 + row] * v[3];
    }
    return r;
}

// Point at normalised depth z (-1 near, 1 far) under the inverse matrix, after the divide.
std::array<float, 3> unproject(const Touch::Matrix& inverse, float ndcX, float ndcY, float z) {
    const Vec4 p = transform(inverse, {ndcX, ndcY, z, 1.0f});
    // A w near zero has no finite point; dividing by 1 instead keeps infinities out of the ray.
    const float w = std::fabs(p[3]) < 1e-12f ? 1.0f : p[3];
    return {p[0] / w, p[1] / w, p[2] / w};
}

// Edges may touch, so a box contains itself; GetZoomParam relies on this when one finger rests.
bool boxContains(const eng::Rect& outer, const eng::Rect& inner) {
    return outer.getMinX() <= inner.getMinX() && outer.getMinY() <= inner.getMinY() &&
           outer.getMaxX() >= inner.getMaxX() && outer.getMaxY() >= inner.getMaxY();
}

// Sorts the corners so that width and height are never negative, whichever finger is further left
// or lower.
eng::Rect spanned(const eng::Vec2& a, const eng::Vec2& b) {
    const float minX = std::min(a.x, b.x);
    const float minY = std::min(a.y, b.y);
    return eng::Rect{eng::Vec2{minX, minY}, eng::Size{std::max(a.x, b.x) - minX, std::max(a.y, b.y) - minY}};
}

}  // namespace

Touch::Matrix Touch::IdentityMatrix() {
    return Matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// Unprojects the touch at the near and far planes and points the ray from one to the other. Under
// the identity matrix it starts at z -1 with direction (0, 0, 1).
Touch::Ray Touch::MakeRay(const eng::Vec2& locationInView, const Matrix& matrix) {
    Ray ray;
    const std::optional<Matrix> inverse = invert(matrix);
    // A singular matrix gives a default Ray instead of an error.
    if (!inverse) return ray;
    const eng::Size view = eng::Director::getInstance().getFrameSize();
    // Maps view pixels to -1..1, with y flipped because view coordinates grow downwards. In a 640
    // by 960 frame, (160, 240) becomes (-0.5, 0.5). A frame without size maps to the centre.
    const float ndcX = view.width > 0.0f ? locationInView.x / view.width * 2.0f - 1.0f : 0.0f;
    const float ndcY = view.height > 0.0f ? 1.0f - locationInView.y / view.height * 2.0f : 0.0f;
    const std::array<float, 3> nearPoint = unproject(*inverse, ndcX, ndcY, -1.0f);
    const std::array<float, 3> farPoint = unproject(*inverse, ndcX, ndcY, 1.0f);
    std::array<float, 3> dir{farPoint[0] - nearPoint[0], farPoint[1] - nearPoint[1],
                             farPoint[2] - nearPoint[2]};
    const float len = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
    // When both points coincide the direction stays zero rather than being divided by zero.
    if (len > 0.0f) {
        for (float& c : dir) c /= len;
    }
    ray.origin = nearPoint;
    ray.direction = dir;
    return ray;
}

void Touch::SetTouchDownInfo(const eng::Vec2& location, const eng::Vec2& locationInView,
                             const Matrix& matrix) {
    m_Down = 1;
    m_UpPending = 0;
    // Starting all three positions together keeps the first Update from seeing a jump from an
    // older touch.
    m_DownPos = m_Pos = m_PrevPos = location;
    m_Move = eng::Vec2{0.0f, 0.0f};
    m_DownRay = m_Ray = MakeRay(locationInView, matrix);
}

void Touch::SetTouchMovedInfo(const eng::Vec2& location, const eng::Vec2& locationInView,
                              const Matrix& matrix) {
    // m_PrevPos is left alone, so several moves between two Updates add up to one m_Move.
    m_Pos = location;
    m_Ray = MakeRay(locationInView, matrix);
}

void Touch::SetTouchUpInfo(const eng::Vec2& location, const eng::Vec2& locationInView, const Matrix& matrix) {
    m_UpPos = location;
    m_UpRay = MakeRay(locationInView, matrix);
    // The press has not been through Update yet, so dropping m_Down now would lose the whole
    // touch. The release waits: the next Update reports the press and the one after it the
    // release.
    if (m_Down && !m_PrevDown) {
        m_UpPending = 1;
        return;
    }
    m_Down = 0;
}

void Touch::Update(float zoom) {
    m_Zoom = zoom;
    m_Pressed = m_Released = m_Tap = m_LongTap = 0;
    m_FlickLeft = m_FlickRight = m_FlickUp = m_FlickDown = 0;
    m_SwipeLeft = m_SwipeRight = m_SwipeUp = m_SwipeDown = 0;

    // Only a change since the last Update counts as a press or release; a finger held down skips
    // this block.
    if (m_Down != m_PrevDown) {
        if (m_Down) {
            m_Pressed = 1;
            // Reset on the press, not the release, because the release still needs both values to
            // tell a tap from a long tap.
            m_Moved = 0;
            m_HoldFrames = 0;
        } else {
            m_Released = 1;
            if (!m_Moved) {
                if (m_HoldFrames < LONG_TAP_FRAMES) {
                    m_Tap = 1;
                } else {
                    m_LongTap = 1;
                }
            }
            // m_Move still holds the last step measured while the finger was down, as it is
            // cleared further below. A flick thus judges the final speed and a swipe the whole
            // path from m_DownPos. The axes are tested separately, so a diagonal can set two
            // flags.
            m_FlickLeft = m_Move.x < -FLICK_LIMIT;
            m_FlickRight = m_Move.x > FLICK_LIMIT;
            m_FlickUp = m_Move.y > FLICK_LIMIT;
            m_FlickDown = m_Move.y < -FLICK_LIMIT;
            const eng::Vec2 swipe = m_Pos - m_DownPos;
            m_SwipeLeft = swipe.x < -SWIPE_LIMIT;
            m_SwipeRight = swipe.x > SWIPE_LIMIT;
            m_SwipeUp = swipe.y > SWIPE_LIMIT;
            m_SwipeDown = swipe.y < -SWIPE_LIMIT;
        }
        m_PrevDown = m_Down;
    }

    if (m_Down) {
        m_Move = m_Pos - m_PrevPos;
        // Jitter below m_MinMove counts as no step. m_Moved is unaffected, since it measures the
        // distance from m_DownPos.
        if (m_Move.length() < m_MinMove) m_Move = eng::Vec2{0.0f, 0.0f};
        m_PrevPos = m_Pos;
        // Stays set until the next press, so dragging away and back no longer counts as a tap.
        if (m_DownPos.distance(m_Pos) > MOVE_LIMIT) m_Moved = 1;

        const int32_t frames = sys::Time::GetFrames();
        m_HoldFrames += frames;
        m_RepeatAcc += frames;
        bool tick = false;
        // The first tick waits for delay plus interval; taking off only the interval makes later
        // ones follow at that interval. With a delay of 20 and an interval of 5, ticks come at
        // frames 25, 30 and 35. One Update gives at most one tick.
        if (m_RepeatAcc >= m_RepeatDelay + m_RepeatInterval) {
            m_RepeatAcc -= m_RepeatInterval;
            ++m_RepeatCount;
            tick = true;
        }
        // The press itself also reports a repeat, but m_RepeatCount counts only the ticks.
        m_Repeat = m_Pressed || tick;
    } else {
        m_Repeat = 0;
        m_RepeatAcc = 0;
        m_RepeatCount = 0;
        // Runs after the release block above, which still needed m_Move and m_Pos.
        m_Move = m_Pos = m_PrevPos = eng::Vec2{0.0f, 0.0f};
    }

    // Comes last so that this Update has already treated the touch as down; the next one then sees
    // the release.
    if (m_UpPending) {
        m_UpPending = 0;
        m_Down = 0;
    }
}

// Change in the distance between the first two touches, positive when they spread; 0 unless both
// are down.
float Touch::GetZoomParam(const Touch* trackers, int count) {
    if (trackers == nullptr || count <= 1 || !trackers[0].m_Down || !trackers[1].m_Down) return 0.0f;
    const Touch& a = trackers[0];
    const Touch& b = trackers[1];
    const eng::Rect before = spanned(a.m_PrevPos, b.m_PrevPos);
    const eng::Rect now = spanned(a.m_Pos, b.m_Pos);
    // A pinch grows or shrinks the box the fingers span, while a pan shifts it. From x 100 and 200
    // to 90 and 220 at the same height, the new box holds the old and the result is 30; to 110 and
    // 210 neither holds the other, so it is 0.
    if (!boxContains(now, before) && !boxContains(before, now)) return 0.0f;
    return a.m_Pos.distance(b.m_Pos) - a.m_PrevPos.distance(b.m_PrevPos);
}

}  // namespace ruk::dvi
