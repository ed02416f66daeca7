#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <functional>

namespace eng {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace eng

namespace eng::ui {

// Base of the UI widgets: enabled, touch enabled and highlighted states and its own touch
// handling. A touch-enabled widget claims touches that begin inside it (while it is enabled and
// shown) and reports began, moved, ended and cancelled to its touch callback, and a click (a
// touch released inside it) to its click callback. Inside a scroll view it shares the touch and
// gives the click up once the touch becomes a drag. A touch cancelled, or still down when the
// widget is disabled, hidden or removed, clicks nothing.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    // Pictures from files, or from the sprite-frame cache.
    enum class TextureResType { LOCAL, PLIST };
    using TouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ClickCallback = std::function<void(Ref*)>;

    static Widget* create();
    ~Widget() override;
    bool init() override;

    // Disabling (or turning touches off) gives up a touch being tracked, as a cancel.
    virtual void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    virtual void setTouchEnabled(bool enabled);
    [[nodiscard]] bool isTouchEnabled() const { return m_touchEnabled; }
    void setHighlighted(bool highlighted);
    [[nodiscard]] bool isHighlighted() const { return m_highlighted; }
    void setSwallowTouches(bool swallow) { m_swallowTouches = swallow; }
    [[nodiscard]] bool isSwallowTouches() const { return m_swallowTouches; }

    void addTouchEventListener(TouchCallback callback) { m_touchCallback = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { m_clickCallback = std::move(callback); }

    // True: the content size is the natural size of what the widget shows (a picture, a text).
    virtual void ignoreContentAdaptWithSize(bool ignore) { m_ignoreSize = ignore; }
    [[nodiscard]] bool isIgnoreContentAdaptWithSize() const { return m_ignoreSize; }

    // Inside the content rectangle (world point).
    [[nodiscard]] virtual bool hitTest(const Vec2& worldPoint) const;

    void onEnter() override;
    void onExit() override;

protected:
    friend class eng::Factory;
    Widget();

    // Overridable touch handling; the defaults implement the states and callbacks above.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onPressStateChanged() {}
    // Whether a touch may begin on this widget now (enabled, touch enabled, shown, reachable).
    [[nodiscard]] bool acceptsTouch(const Touch* touch) const;
    [[nodiscard]] bool isShown() const;
    void reportTouch(TouchEventType type);
    // The touch being tracked is given up (disabled, removed): back to waiting for the next.
    virtual void abandonTouch();

private:
    RefPtr<EventListenerTouchOneByOne> m_listener;
    TouchCallback m_touchCallback;
    ClickCallback m_clickCallback;
    bool m_enabled = true;
    bool m_touchEnabled = false;
    bool m_highlighted = false;
    bool m_swallowTouches = true;
    bool m_ignoreSize = true;
    bool m_shared = false;           // inside a scroll view
    bool m_gaveUp = false;           // the shared touch became a drag
    const Touch* m_touch = nullptr;  // the one tracked; compared, never followed
};

}  // namespace eng::ui
