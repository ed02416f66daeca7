#pragma once

#include "engine/base/Types.h"

namespace eng {

class Node;

// A container that scrolls its content by dragging (the UI scroll views). Touch handlers of
// nodes inside one (menus, widgets) let the touch through to it, and give the touch up once
// it wanders far enough to be a drag, so a list scrolls even when the drag starts on a button.
class ScrollingContainer {
public:
    // How far (design units) a touch may wander and still be a tap.
    static constexpr float kDragThreshold = 20.f;

    virtual ~ScrollingContainer() = default;

    // False where the container hides its content (outside its clipping), so nothing there
    // can be touched.
    [[nodiscard]] virtual bool acceptsTouchAt(const Vec2& worldPoint) const = 0;

    // The nearest ancestor of `node` that scrolls; null when there is none.
    [[nodiscard]] static ScrollingContainer* enclosing(const Node* node);
    // False when any enclosing container hides that point.
    [[nodiscard]] static bool touchReaches(const Node* node, const Vec2& worldPoint);
};

}  // namespace eng
