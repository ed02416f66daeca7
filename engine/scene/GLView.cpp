/*
 * Maps a design coordinate space onto the screen's pixels. Both setters store their input and
 * rerun updateDesignResolution, so frame size and design size may arrive in either order. It
 * derives the scales, the viewport and the adjusted design size, which the visible-area queries
 * and the two point conversions then read.
 */
#include "engine/scene/GLView.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace eng {

GLView* GLView::create(const std::string& viewName) {
    return eng::createWith<GLView>(eng::noInit, viewName);
}

void GLView::setFrameSize(float width, float height) {
    if (width <= 0.f || height <= 0.f) {
        logError("GLView::setFrameSize: %gx%g is not a screen", width, height);
        return;
    }
    m_frameSize = Size(width, height);
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.f || height <= 0.f) {
        logError("GLView::setDesignResolutionSize: %gx%g is not a resolution", width, height);
        return;
    }
    // Kept apart from m_designSize, so a later frame change starts from the request and not from
    // an adjusted size.
    m_requestedDesignSize = Size(width, height);
    m_policy = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    const Size& frame = m_frameSize;
    Size design = m_requestedDesignSize;
    if (design.width <= 0.f) design = frame;  // no design size yet: one unit a pixel
    if (frame.width <= 0.f || design.width <= 0.f) {
        m_designSize = design;
        return;
    }
    float sx = frame.width / design.width;
    float sy = frame.height / design.height;
    switch (m_policy) {
        case ResolutionPolicy::FixedWidth:
            sy = sx;
            // A 720x1000 request on a 1080x1920 frame gives scale 1.5 and height 1280.
            design.height = frame.height / sx;
            break;
        case ResolutionPolicy::FixedHeight:
            sx = sy;
            design.width = frame.width / sy;
            break;
        case ResolutionPolicy::ShowAll:
            // The smaller scale fits everything: 960x640 on 1920x1080 gives 1.6875, a 1620x1080
            // viewport and 150-pixel side bars.
            sx = sy = std::min(sx, sy);
            break;
        case ResolutionPolicy::NoBorder:
            // The larger scale crops: the same sizes give 2 and a 1920x1280 viewport starting at y
            // = -100.
            sx = sy = std::max(sx, sy);
            break;
        case ResolutionPolicy::ExactFit:
            break;
    }
    m_scaleX = sx;
    m_scaleY = sy;
    m_designSize = design;
    const float viewW = design.width * sx;
    const float viewH = design.height * sy;
    m_viewport = Rect((frame.width - viewW) / 2.f, (frame.height - viewH) / 2.f, viewW, viewH);
}

Size GLView::getVisibleSize() const {
    if (m_policy == ResolutionPolicy::NoBorder) {
        return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
    }
    return m_designSize;
}

Vec2 GLView::getVisibleOrigin() const {
    if (m_policy == ResolutionPolicy::NoBorder) {
        const Size visible = getVisibleSize();
        // Half the cropped part: (640 - 540) / 2 = 50 units in the NoBorder example.
        return Vec2((m_designSize.width - visible.width) / 2.f, (m_designSize.height - visible.height) / 2.f);
    }
    return Vec2::ZERO;
}

Vec2 GLView::convertToDesign(const Vec2& screenPoint) const {
    const float x = (screenPoint.x - m_viewport.origin.x) / m_scaleX;
    // Screen y grows downwards, so measure up from the viewport's bottom edge.
    const float y = (m_viewport.origin.y + m_viewport.size.height - screenPoint.y) / m_scaleY;
    return Vec2(x, y);
}

Vec2 GLView::convertToScreen(const Vec2& designPoint) const {
    return Vec2(designPoint.x * m_scaleX + m_viewport.origin.x,
                m_viewport.origin.y + m_viewport.size.height - designPoint.y * m_scaleY);
}

}  // namespace eng
