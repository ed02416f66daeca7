/*
 * Turns raw touches into highlight changes, touch reports and clicks. A touch accepted at its
 * beginning is remembered, and later events count only if they carry that same touch. It ends by
 * release, cancel or abandonment, each of which forgets the touch before running callbacks, so a
 * callback that disables the widget cannot cause a second cancel. Inside a scrolling container, a
 * long enough movement gives the touch up early.
 */
#include "engine/ui/Widget.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/Touch.h"
#include "engine/menu/ScrollingContainer.h"

namespace eng::ui {

Widget* Widget::create() {
    return eng::create<Widget>();
}

Widget::Widget() = default;
Widget::~Widget() = default;

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    m_listener = EventListenerTouchOneByOne::create();
    if (!m_listener) return false;
    m_listener->setSwallowTouches(true);
    // The lambdas call virtual handlers, so a subclass changes the behaviour by overriding those
    // and leaves the listener alone.
    m_listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    m_listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    m_listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    m_listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    return true;
}

void Widget::onEnter() {
    Node::onEnter();
    // Registered on entering: a scene switch may have cleared the dispatcher since creation.
    if (!m_listener->isRegistered())
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener.get(), this);
}

void Widget::onExit() {
    abandonTouch();
    // Also clears a highlight that was set from code, with no touch behind it.
    setHighlighted(false);
    Node::onExit();
}

void Widget::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) abandonTouch();
}

void Widget::setTouchEnabled(bool enabled) {
    m_touchEnabled = enabled;
    if (!enabled) abandonTouch();
}

void Widget::abandonTouch() {
    if (!m_touch) return;
    m_touch = nullptr;
    // A touch given up to a drag has already reported its cancel, so it must not report another.
    if (m_gaveUp) return;
    setHighlighted(false);
    reportTouch(TouchEventType::CANCELED);
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == m_highlighted) return;
    m_highlighted = highlighted;
    onPressStateChanged();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint));
}

bool Widget::isShown() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

bool Widget::acceptsTouch(const Touch* touch) const {
    if (!m_enabled || !m_touchEnabled || !isShown()) return false;
    return hitTest(touch->getLocation()) && ScrollingContainer::touchReaches(this, touch->getLocation());
}

void Widget::reportTouch(TouchEventType type) {
    if (!m_touchCallback) return;
    RefPtr<Widget> keep(this);  // the callback may remove the widget
    // The copy keeps the running function alive if the callback installs a different one.
    TouchCallback callback = m_touchCallback;
    callback(this, type);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (!acceptsTouch(touch)) return false;
    m_shared = ScrollingContainer::enclosing(this) != nullptr;
    m_gaveUp = false;
    m_touch = touch;
    // Decided anew for each touch, as the widget may have moved into or out of a container. A
    // shared touch is not swallowed, so that the container can receive it too.
    m_listener->setSwallowTouches(m_swallowTouches && !m_shared);
    setHighlighted(true);
    reportTouch(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (m_gaveUp || touch != m_touch) return;
    // Measured from where the touch began, not from the last move. Movement of exactly the
    // threshold still leaves the click possible.
    if (m_shared &&
        touch->getLocation().distance(touch->getStartLocation()) > ScrollingContainer::kDragThreshold) {
        m_gaveUp = true;
        setHighlighted(false);
        reportTouch(TouchEventType::CANCELED);
        return;
    }
    setHighlighted(hitTest(touch->getLocation()));
    reportTouch(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (m_gaveUp || touch != m_touch) return;
    m_touch = nullptr;
    // Needed beyond the hold inside reportTouch, because the click callback is read after the
    // ENDED report, which may have removed the widget.
    RefPtr<Widget> keep(this);
    const bool inside = isShown() && hitTest(touch->getLocation());
    setHighlighted(false);
    if (!inside) {
        reportTouch(TouchEventType::CANCELED);
        return;
    }
    reportTouch(TouchEventType::ENDED);
    // The enabled state is checked again since the ENDED callback may have just disabled the
    // widget.
    if (m_clickCallback && m_enabled) {
        ClickCallback callback = m_clickCallback;
        callback(this);
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    if (m_gaveUp || touch != m_touch) return;
    m_touch = nullptr;
    setHighlighted(false);
    reportTouch(TouchEventType::CANCELED);
}

}  // namespace eng::ui
