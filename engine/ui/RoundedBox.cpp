/*
 * Builds the shape from solid rectangles alone: one body between the corner bands, then pairs of
 * thin strips for the bands at the bottom and top.
 */
#include "engine/ui/RoundedBox.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

RoundedBox* RoundedBox::create(const Size& size, float radius, const Color4B& fill) {
    return eng::createWith<RoundedBox>([&](RoundedBox& box) {
        if (!box.init()) return false;
        box.setContentSize(size);
        box.m_radius = radius;
        box.m_fill = fill;
        return true;
    });
}

void RoundedBox::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size& size = getContentSize();
    const Color3B& shown = getDisplayedColor();
    // Each channel is scaled in integer arithmetic and rounded down: 200 tinted by 128 gives 100.
    const Color4B color(static_cast<uint8_t>(m_fill.r * shown.r / 255),
                        static_cast<uint8_t>(m_fill.g * shown.g / 255),
                        static_cast<uint8_t>(m_fill.b * shown.b / 255),
                        static_cast<uint8_t>(m_fill.a * getDisplayedOpacity() / 255));
    if (size.width <= 0 || size.height <= 0 || color.a == 0) return;
    // The radius is held to half the shorter side. A 100 by 40 box with radius 30 uses 20, leaving
    // a body of zero height.
    const float r = std::clamp(m_radius, 0.f, std::min(size.width, size.height) * 0.5f);
    renderer.drawSolidRect(nodeToWorld, Rect(0, r, size.width, size.height - 2 * r), color);
    if (r <= 0) return;
    // The rounded bands as thin strips, each as wide as the circle allows at its height.
    const int strips = std::max(1, static_cast<int>(std::ceil(r / 2.f)));
    const float step = r / static_cast<float>(strips);
    for (int i = 0; i < strips; ++i) {
        const float dy = r - (static_cast<float>(i) + 0.5f) * step;  // distance from the arc's centre line
        // Pythagoras gives the half-width of the circle at the strip's middle. For radius 8 there
        // are four strips of height 2; the outermost has dy 7 and inset about 4.13, the innermost
        // dy 1 and inset about 0.06.
        const float inset = r - std::sqrt(std::max(0.f, r * r - dy * dy));
        const float width = size.width - 2 * inset;
        const float bottom = static_cast<float>(i) * step;
        renderer.drawSolidRect(nodeToWorld, Rect(inset, bottom, width, step), color);
        renderer.drawSolidRect(nodeToWorld, Rect(inset, size.height - bottom - step, width, step), color);
    }
}

}  // namespace eng::ui
