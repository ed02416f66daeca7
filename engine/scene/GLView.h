#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <string>

namespace eng {

enum class ResolutionPolicy { FixedWidth, FixedHeight, ShowAll, ExactFit, NoBorder };

// The screen surface: its size in pixels and how the design resolution maps onto it.
class GLView : public Ref {
public:
    static GLView* create(const std::string& viewName);

    void setFrameSize(float width, float height);
    [[nodiscard]] const Size& getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // After the policy's adjustment (FixedWidth: the height follows the screen's aspect).
    [[nodiscard]] const Size& getDesignResolutionSize() const { return m_designSize; }
    [[nodiscard]] ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    [[nodiscard]] Size getVisibleSize() const;
    [[nodiscard]] Vec2 getVisibleOrigin() const;
    // Screen pixels per design unit.
    [[nodiscard]] float getScaleX() const { return m_scaleX; }
    [[nodiscard]] float getScaleY() const { return m_scaleY; }
    // Where the design area lands on the screen, in pixels (top-left origin).
    [[nodiscard]] Rect getViewportRect() const { return m_viewport; }
    [[nodiscard]] const std::string& getViewName() const { return m_viewName; }

    // Screen pixels (top-left origin) to design units (bottom-left origin) and back.
    [[nodiscard]] Vec2 convertToDesign(const Vec2& screenPoint) const;
    [[nodiscard]] Vec2 convertToScreen(const Vec2& designPoint) const;

protected:
    friend class Factory;
    explicit GLView(std::string viewName) : m_viewName(std::move(viewName)) {}

private:
    void updateDesignResolution();

    std::string m_viewName;
    Size m_frameSize;
    Size m_requestedDesignSize;
    Size m_designSize;
    ResolutionPolicy m_policy = ResolutionPolicy::FixedWidth;
    float m_scaleX = 1.f;
    float m_scaleY = 1.f;
    Rect m_viewport;
};

}  // namespace eng
