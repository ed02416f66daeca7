/*
 * Wraps the normal node visit in a clip rectangle when clipping is on and the node is visible.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Renderer.h"

namespace eng::ui {

Layout* Layout::create() {
    return eng::create<Layout>();
}

bool Layout::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0, 0));
    return true;
}

Rect Layout::getWorldContentRect() const {
    const Size& size = getContentSize();
    return getNodeToWorldTransform().applyToRect(Rect(0, 0, size.width, size.height));
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!m_clipping || !isVisible()) {
        Widget::visit(renderer, parentToWorld, parentDirty);
        return;
    }
    const Size& size = getContentSize();
    // The rectangle is built from the parent transform handed to this visit. The clip must stay
    // pushed until the whole subtree is drawn, and each push needs its pop.
    renderer.pushClip(
        getNodeToParentTransform().concat(parentToWorld).applyToRect(Rect(0, 0, size.width, size.height)));
    Widget::visit(renderer, parentToWorld, parentDirty);
    renderer.popClip();
}

}  // namespace eng::ui
