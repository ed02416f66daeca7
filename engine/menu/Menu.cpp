/*
 * Turns one finger's touch into the choice of a menu item: the item under the finger is
 * highlighted, the highlight moves as the finger slides, and the item is activated if the touch
 * ends on it. initWithArray builds the listener that onEnter registers, so it must have succeeded
 * before the menu enters a scene. From a claimed touch until dropSelection, m_tracking and m_touch
 * tie the menu to that touch, while m_selectedItem may be null.
 */
#include "engine/menu/Menu.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/Touch.h"
#include "engine/menu/MenuItem.h"
#include "engine/menu/ScrollingContainer.h"

namespace eng {

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::createWithItem(MenuItem* item) {
    return createWithArray(item ? std::vector<MenuItem*>{item} : std::vector<MenuItem*>{});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return eng::createWith<Menu>([&](Menu& menu) { return menu.initWithArray(items); });
}

Menu::Menu() = default;
Menu::~Menu() = default;

bool Menu::init() {
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    int z = 0;
    for (MenuItem* item : items) {
        // Null entries use up no z: {a, null, b} gives a 0 and b 1.
        if (item) addChild(item, z++);
    }
    m_listener = EventListenerTouchOneByOne::create();
    if (!m_listener) return false;
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    m_listener->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    m_listener->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    m_listener->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
    return true;
}

void Menu::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) dropSelection();
}

void Menu::onEnter() {
    Layer::onEnter();
    // Registered on entering, not on creation: a scene switch may have cleared the dispatcher
    // after this menu was built.
    if (!m_listener->isRegistered())
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener.get(), this);
}

void Menu::onExit() {
    // Without this, a touch cut off by leaving could keep m_tracking set, and onTouchBegan would
    // refuse later touches.
    dropSelection();
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    if (child && child == m_selectedItem.get()) dropSelection();
    Layer::removeChild(child, cleanup);
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const Vec2 local = convertTouchToNodeSpace(touch);
    const auto& children = getChildren();
    // Front-most first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        // A hidden or disabled item is passed over, so one behind it can take the touch.
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::dropSelection() {
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem = nullptr;
    m_tracking = false;
    m_gaveUp = false;
    m_touch = nullptr;
}

bool Menu::isShown() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (!m_enabled || m_tracking || !isShown()) return false;
    if (!ScrollingContainer::touchReaches(this, touch->getLocation())) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    // Found anew for each touch, as the menu may have been moved to another parent. Inside a
    // scrolling container the touch is not swallowed, so that later listeners can see the drag
    // too.
    m_shared = ScrollingContainer::enclosing(this) != nullptr;
    m_listener->setSwallowTouches(!m_shared);
    m_tracking = true;
    m_touch = touch;
    m_selectedItem = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!m_tracking || m_gaveUp || touch != m_touch) return;
    if (m_shared &&
        touch->getLocation().distance(touch->getStartLocation()) > ScrollingContainer::kDragThreshold) {
        // The scroll view takes the drag; the rest of this touch is no tap.
        if (m_selectedItem) m_selectedItem->unselected();
        m_selectedItem = nullptr;
        // m_tracking stays set, so the menu takes no second finger until this touch is over, and
        // with no item selected its end activates nothing.
        m_gaveUp = true;
        return;
    }
    MenuItem* item = itemForTouch(touch);
    if (item == m_selectedItem.get()) return;
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (!m_tracking || touch != m_touch) return;
    RefPtr<Menu> keep(this);  // the item's callback may remove the menu
    RefPtr<MenuItem> item = m_selectedItem;
    // Reset before the callback, so that the menu is ready for whatever activate sets off; the
    // item is copied first because this clears the member.
    dropSelection();
    // Looked up again, since the finger may have lifted away from the point of the last move, or
    // an ancestor may have been hidden meanwhile.
    if (item && isShown() && itemForTouch(touch) == item.get()) item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    if (touch == m_touch) dropSelection();
}

}  // namespace eng
