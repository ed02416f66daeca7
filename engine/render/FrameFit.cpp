/*
 * Fits a frame into a window once, at construction, and then maps points both ways through the
 * stored rectangle. Both conversions use the rounded area rather than the scale, so input follows
 * the pixels really covered.
 */
#include "engine/render/FrameFit.h"

#include <algorithm>
#include <cmath>

namespace eng {

FrameFit::FrameFit(Size frame, Size window) : m_frame(frame) {
    if (frame.width <= 0 || frame.height <= 0 || window.width <= 0 || window.height <= 0) return;
    const float fit = std::min(window.width / frame.width, window.height / frame.height);
    const float whole = std::floor(fit);
    // The fit is rounded down when that costs at most a tenth: 2.1 becomes 2, as 2 >= 1.89, while
    // 1.5 stays, as 1 < 1.35. Below 1 the fraction is kept.
    m_scale = (whole >= 1.f && whole >= fit * kWholeScaleShare) ? whole : fit;
    m_smooth = m_scale != whole;
    // At least one pixel a side, so toFrame never divides by zero after a valid fit.
    const float w = std::max(1.f, std::round(frame.width * m_scale));
    const float h = std::max(1.f, std::round(frame.height * m_scale));
    m_area = Rect(std::floor((window.width - w) / 2), std::floor((window.height - h) / 2), w, h);
}

bool FrameFit::contains(const Vec2& p) const {
    return p.x >= m_area.getMinX() && p.x < m_area.getMaxX() && p.y >= m_area.getMinY() &&
           p.y < m_area.getMaxY();
}

Vec2 FrameFit::toFrame(const Vec2& p) const {
    if (m_area.size.width <= 0 || m_area.size.height <= 0) return Vec2::ZERO;
    const float x = (p.x - m_area.origin.x) * m_frame.width / m_area.size.width;
    const float y = (p.y - m_area.origin.y) * m_frame.height / m_area.size.height;
    return Vec2(std::clamp(x, 0.f, m_frame.width), std::clamp(y, 0.f, m_frame.height));
}

Vec2 FrameFit::toWindow(const Vec2& p) const {
    if (m_frame.width <= 0 || m_frame.height <= 0) return m_area.origin;
    return Vec2(m_area.origin.x + p.x * m_area.size.width / m_frame.width,
                m_area.origin.y + p.y * m_area.size.height / m_frame.height);
}

}  // namespace eng
