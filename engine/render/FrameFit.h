#pragma once

#include "engine/base/Types.h"

namespace eng {

// Where the phone-shaped game frame lands in a window of any size: scaled to fit whole,
// centred, with bars beside or above it. One transform serves the picture and the input, so
// a tap lands on what the player sees. Window and frame are in pixels, origin top-left.
class FrameFit {
public:
    // A scale this close below a whole number is taken as that number: the frame shows
    // pixel for pixel at the cost of slightly wider bars.
    static constexpr float kWholeScaleShare = 0.9f;

    FrameFit() = default;
    FrameFit(Size frame, Size window);

    // The picture's rectangle in the window, in whole pixels.
    [[nodiscard]] const Rect& getArea() const { return m_area; }
    // Window pixels per frame pixel (the same on both axes, up to rounding of the area).
    [[nodiscard]] float getScale() const { return m_scale; }
    // False when the scale is whole: the picture is then drawn pixel-exact, not filtered.
    [[nodiscard]] bool isSmooth() const { return m_smooth; }

    // Whether a window point falls on the picture rather than on a bar.
    [[nodiscard]] bool contains(const Vec2& windowPoint) const;
    // A window point in frame pixels, held to the frame's edges (a drag onto a bar stays
    // on the screen's edge, as a finger would).
    [[nodiscard]] Vec2 toFrame(const Vec2& windowPoint) const;
    [[nodiscard]] Vec2 toWindow(const Vec2& framePoint) const;

private:
    Size m_frame;
    Rect m_area;
    float m_scale = 1.f;
    bool m_smooth = false;
};

}  // namespace eng
