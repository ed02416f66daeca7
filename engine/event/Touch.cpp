/*
 * Records where a finger started, was last and is now, in design and view coordinates side by
 * side.
 */
#include "engine/event/Touch.h"

namespace eng {

void Touch::setTouchInfo(int id, const Vec2& viewPoint, const Vec2& designPoint) {
    m_id = id;
    m_point = m_previousPoint = m_startPoint = designPoint;
    m_viewPoint = m_previousViewPoint = m_startViewPoint = viewPoint;
}

void Touch::moveTo(const Vec2& viewPoint, const Vec2& designPoint) {
    // Saved before the overwrite: moving from x 10 to 15 must leave 10 here for getDelta to give
    // 5.
    m_previousPoint = m_point;
    m_previousViewPoint = m_viewPoint;
    m_point = designPoint;
    m_viewPoint = viewPoint;
}

}  // namespace eng
