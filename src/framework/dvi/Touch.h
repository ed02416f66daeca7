#pragma once

#include "engine/base/Types.h"

#include <array>
#include <cstdint>

namespace ruk::dvi {

// One finger. The scene frame feeds the raw touch callbacks in between frames and calls
// Update once per frame; everything else reads the per-frame signals.
class Touch {
public:
    // Column-major 4x4, the frame's view matrix (identity in this game).
    using Matrix = std::array<float, 16>;

    struct Ray {
        std::array<float, 3> origin{};
        std::array<float, 3> direction{};
    };

    static constexpr float MOVE_LIMIT = 50.0f;
    static constexpr float FLICK_LIMIT = 10.0f;
    static constexpr float SWIPE_LIMIT = 320.0f;
    static constexpr int32_t LONG_TAP_FRAMES = 60;

    static Matrix IdentityMatrix();

    // location: engine coordinates (y up); locationInView: view pixels (top-left origin).
    void SetTouchDownInfo(const eng::Vec2& location, const eng::Vec2& locationInView, const Matrix& matrix);
    void SetTouchMovedInfo(const eng::Vec2& location, const eng::Vec2& locationInView, const Matrix& matrix);
    void SetTouchUpInfo(const eng::Vec2& location, const eng::Vec2& locationInView, const Matrix& matrix);

    void Update(float zoom);

    // Spread (>0) or pinch (<0) of fingers 0 and 1 over the last frame; 0 otherwise.
    [[nodiscard]] static float GetZoomParam(const Touch* trackers, int count);

    [[nodiscard]] bool IsDown() const { return m_Down != 0; }
    [[nodiscard]] bool IsPressed() const { return m_Pressed != 0; }
    [[nodiscard]] bool IsReleased() const { return m_Released != 0; }
    [[nodiscard]] bool IsMoved() const { return m_Moved != 0; }
    [[nodiscard]] bool IsTap() const { return m_Tap != 0; }
    [[nodiscard]] bool IsLongTap() const { return m_LongTap != 0; }
    [[nodiscard]] bool IsRepeat() const { return m_Repeat != 0; }
    [[nodiscard]] bool IsFlickLeft() const { return m_FlickLeft != 0; }
    [[nodiscard]] bool IsFlickRight() const { return m_FlickRight != 0; }
    [[nodiscard]] bool IsFlickUp() const { return m_FlickUp != 0; }
    [[nodiscard]] bool IsFlickDown() const { return m_FlickDown != 0; }
    [[nodiscard]] bool IsSwipeLeft() const { return m_SwipeLeft != 0; }
    [[nodiscard]] bool IsSwipeRight() const { return m_SwipeRight != 0; }
    [[nodiscard]] bool IsSwipeUp() const { return m_SwipeUp != 0; }
    [[nodiscard]] bool IsSwipeDown() const { return m_SwipeDown != 0; }
    [[nodiscard]] eng::Vec2 GetDownPos() const { return m_DownPos; }
    [[nodiscard]] eng::Vec2 GetUpPos() const { return m_UpPos; }
    [[nodiscard]] eng::Vec2 GetPos() const { return m_Pos; }
    [[nodiscard]] eng::Vec2 GetPrevPos() const { return m_PrevPos; }
    [[nodiscard]] eng::Vec2 GetMove() const { return m_Move; }
    [[nodiscard]] float GetZoom() const { return m_Zoom; }
    [[nodiscard]] const Ray& GetDownRay() const { return m_DownRay; }
    [[nodiscard]] const Ray& GetRay() const { return m_Ray; }
    [[nodiscard]] const Ray& GetUpRay() const { return m_UpRay; }
    [[nodiscard]] int32_t GetHoldFrames() const { return m_HoldFrames; }
    [[nodiscard]] int32_t GetRepeatCount() const { return m_RepeatCount; }

private:
    static Ray MakeRay(const eng::Vec2& locationInView, const Matrix& matrix);

    uint8_t m_Down = 0;
    uint8_t m_PrevDown = 0;
    uint8_t m_Pressed = 0;
    uint8_t m_Released = 0;
    uint8_t m_Moved = 0;
    uint8_t m_Tap = 0;
    uint8_t m_LongTap = 0;
    uint8_t m_Repeat = 0;
    uint8_t m_FlickLeft = 0;
    uint8_t m_FlickRight = 0;
    uint8_t m_FlickUp = 0;
    uint8_t m_FlickDown = 0;
    uint8_t m_SwipeLeft = 0;
    uint8_t m_SwipeRight = 0;
    uint8_t m_SwipeUp = 0;
    uint8_t m_SwipeDown = 0;
    eng::Vec2 m_DownPos{};
    eng::Vec2 m_UpPos{};
    eng::Vec2 m_Pos{};
    eng::Vec2 m_PrevPos{};
    eng::Vec2 m_Move{};
    float m_MinMove = 1.0f;
    float m_Zoom = 0.0f;
    Ray m_DownRay{};
    Ray m_Ray{};
    Ray m_UpRay{};
    int32_t m_HoldFrames = 0;
    int32_t m_RepeatDelay = 30;
    int32_t m_RepeatInterval = 8;
    int32_t m_RepeatAcc = 0;
    int32_t m_RepeatCount = 0;
    // A press and release that both land between two updates: the release is held back one
    // update so the press is still seen, and the quick tap is not lost.
    uint8_t m_UpPending = 0;
};

}  // namespace ruk::dvi
