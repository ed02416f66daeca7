#include "engine/menu/MenuItem.h"

namespace eng {

MenuItem* MenuItem::create() {
    return create(nullptr);
}

MenuItem* MenuItem::create(Callback callback) {
    return eng::createWith<MenuItem>(
        [&](MenuItem& item) { return item.initWithCallback(std::move(callback)); });
}

bool MenuItem::init() {
    return initWithCallback(nullptr);
}

bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    m_callback = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    // The callback may remove the item (a popup closing itself); keep it until we return.
    RefPtr<MenuItem> keep(this);
    // A copy is run because the callback may call setCallback on this item, which would otherwise
    // destroy the function while it executes.
    Callback callback = m_callback;
    callback(this);
}

}  // namespace eng
