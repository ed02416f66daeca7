#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {

// One finger. Locations are in design space; "in view" ones in screen pixels
// with the origin at the top left.
class Touch : public Ref {
public:
    Touch() = default;

    // Starts a touch: current, previous and start are all the given point.
    void setTouchInfo(int id, const Vec2& viewPoint, const Vec2& designPoint);
    // Moves it: the current point becomes the previous one.
    void moveTo(const Vec2& viewPoint, const Vec2& designPoint);

    [[nodiscard]] int getId() const { return m_id; }
    [[nodiscard]] Vec2 getLocation() const { return m_point; }
    [[nodiscard]] Vec2 getPreviousLocation() const { return m_previousPoint; }
    [[nodiscard]] Vec2 getStartLocation() const { return m_startPoint; }
    [[nodiscard]] Vec2 getDelta() const { return m_point - m_previousPoint; }
    [[nodiscard]] Vec2 getLocationInView() const { return m_viewPoint; }
    [[nodiscard]] Vec2 getPreviousLocationInView() const { return m_previousViewPoint; }
    [[nodiscard]] Vec2 getStartLocationInView() const { return m_startViewPoint; }

private:
    int m_id = 0;
    Vec2 m_point, m_previousPoint, m_startPoint;
    Vec2 m_viewPoint, m_previousViewPoint, m_startViewPoint;
};

}  // namespace eng
