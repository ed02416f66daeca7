/*
 * Walks up a node's ancestors to find the scroll containers around it; the search starts at the
 * parent, so a node never counts as its own container.
 */
#include "engine/menu/ScrollingContainer.h"

#include "engine/scene/Node.h"

namespace eng {

ScrollingContainer* ScrollingContainer::enclosing(const Node* node) {
    for (Node* p = node ? node->getParent() : nullptr; p; p = p->getParent()) {
        if (auto* container = dynamic_cast<ScrollingContainer*>(p)) return container;
    }
    return nullptr;
}

bool ScrollingContainer::touchReaches(const Node* node, const Vec2& worldPoint) {
    for (Node* p = node ? node->getParent() : nullptr; p; p = p->getParent()) {
        // Every container on the way up is asked, because with nested lists the outer one may hide
        // a point that the inner one shows.
        if (auto* container = dynamic_cast<ScrollingContainer*>(p);
            container && !container->acceptsTouchAt(worldPoint)) {
            return false;
        }
    }
    return true;
}

}  // namespace eng
