#pragma once

#include "engine/ui/Widget.h"

namespace eng::ui {

// A container widget placed by its bottom-left corner; with clipping on, nothing of its
// subtree shows outside its content rectangle.
class Layout : public Widget {
public:
    static Layout* create();
    bool init() override;

    void setClippingEnabled(bool enabled) { m_clipping = enabled; }
    [[nodiscard]] bool isClippingEnabled() const { return m_clipping; }
    // Where the content rectangle lies in world space, as of now.
    [[nodiscard]] Rect getWorldContentRect() const;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;

protected:
    friend class eng::Factory;
    Layout() = default;

private:
    bool m_clipping = false;
};

}  // namespace eng::ui
