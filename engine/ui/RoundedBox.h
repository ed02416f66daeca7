#pragma once

#include "engine/scene/Node.h"

namespace eng::ui {

// A filled rectangle with rounded corners over the node's content size, tinted by the
// displayed colour and opacity.
class RoundedBox : public Node {
public:
    static RoundedBox* create(const Size& size, float radius, const Color4B& fill);

    void setFillColor(const Color4B& fill) { m_fill = fill; }
    [[nodiscard]] const Color4B& getFillColor() const { return m_fill; }
    void setRadius(float radius) { m_radius = radius; }
    [[nodiscard]] float getRadius() const { return m_radius; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    friend class eng::Factory;
    RoundedBox() = default;

private:
    float m_radius = 0;
    Color4B m_fill;
};

}  // namespace eng::ui
