/*
 * Builds page, list and scroll views through one shared template, and finds the scroll view a node
 * sits in. Each create function makes its widget and hands it to placeView, which sets it up and
 * adds it to the parent; list and scroll views then get their direction.
 */
#include "common/ViewHelpers.h"

namespace {

template <typename T>
T* placeView(eng::Node* parent, T* view, int tag, const eng::Size& size, const eng::Vec2& position,
             const eng::Vec2& anchor) {
    // A failed create passes through as null, so callers must test the result before setting a
    // direction.
    if (view == nullptr) return nullptr;
    view->setTag(tag);
    view->setContentSize(size);
    view->setAnchorPoint(anchor);
    view->setPosition(position);
    // Without a parent the view goes back unattached, and adding it is left to the caller.
    if (parent != nullptr) parent->addChild(view);
    return view;
}

}  // namespace

eng::ui::PageView* CreatePageView(eng::Node* parent, int tag, const eng::Size& size,
                                  const eng::Vec2& position, const eng::Vec2& anchor) {
    return placeView(parent, eng::ui::PageView::create(), tag, size, position, anchor);
}

eng::ui::ListView* CreateListView(eng::Node* parent, int tag, const eng::Size& size,
                                  const eng::Vec2& position, const eng::Vec2& anchor,
                                  eng::ui::ScrollView::Direction direction) {
    eng::ui::ListView* list = placeView(parent, eng::ui::ListView::create(), tag, size, position, anchor);
    if (list != nullptr) list->setDirection(direction);
    return list;
}

eng::ui::ScrollView* CreateScrollView(eng::Node* parent, int tag, const eng::Size& size,
                                      const eng::Vec2& position, const eng::Vec2& anchor,
                                      eng::ui::ScrollView::Direction direction) {
    eng::ui::ScrollView* view = placeView(parent, eng::ui::ScrollView::create(), tag, size, position, anchor);
    if (view != nullptr) view->setDirection(direction);
    return view;
}

eng::ui::ScrollView* GetParentScrollView(const eng::Node* node) {
    for (eng::Node* up = node != nullptr ? node->getParent() : nullptr; up != nullptr; up = up->getParent()) {
        // dynamic_cast also accepts classes derived from ScrollView, and returning at the first
        // match gives the innermost one when they are nested.
        if (auto* view = dynamic_cast<eng::ui::ScrollView*>(up)) return view;
    }
    return nullptr;
}

bool ContainsScrollViewViewport(const eng::Node* /*node*/) {
    return false;
}
