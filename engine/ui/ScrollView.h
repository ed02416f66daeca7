#pragma once

#include "engine/menu/ScrollingContainer.h"
#include "engine/ui/Layout.h"

#include <functional>
#include <string>
#include <vector>

namespace eng::ui {

// A viewport onto a larger inner container, scrolled by dragging (with inertia after a flick,
// and an elastic edge when bounce is on) or from code: jumps, and scrolls over a time with or
// without easing, to an edge or a percentage (0 is the top or left, 100 the bottom or right).
// Children added to the view go into the inner container. Time advances with the frames.
class ScrollView : public Layout, public ScrollingContainer {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        AUTOSCROLL_ENDED,
    };
    using EventCallback = std::function<void(Ref*, EventType)>;

    static ScrollView* create();
    ~ScrollView() override;
    bool init() override;

    virtual void setDirection(Direction direction) { m_direction = direction; }
    [[nodiscard]] Direction getDirection() const { return m_direction; }
    [[nodiscard]] Layout* getInnerContainer() const { return m_inner; }
    // Never smaller than the view; the part showing at the top stays in place.
    void setInnerContainerSize(const Size& size);
    [[nodiscard]] const Size& getInnerContainerSize() const;
    // Clamped to the scrollable range.
    void setInnerContainerPosition(const Vec2& position);
    [[nodiscard]] const Vec2& getInnerContainerPosition() const;
    void setBounceEnabled(bool enabled) { m_bounce = enabled; }
    [[nodiscard]] bool isBounceEnabled() const { return m_bounce; }
    void setInertiaScrollEnabled(bool enabled) { m_inertia = enabled; }
    [[nodiscard]] bool isInertiaScrollEnabled() const { return m_inertia; }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    // `attenuated`: eased out, slowing to a stop; otherwise at a constant speed.
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated);
    void stopAutoScroll();
    [[nodiscard]] bool isAutoScrolling() const { return m_autoScrolling; }
    [[nodiscard]] bool isDragging() const { return m_dragging; }
    [[nodiscard]] float getScrolledPercentVertical() const;
    [[nodiscard]] float getScrolledPercentHorizontal() const;

    void addEventListener(EventCallback callback) { m_callback = std::move(callback); }

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void setContentSize(const Size& size) override;
    void onEnter() override;
    void update(float dt) override;
    [[nodiscard]] bool acceptsTouchAt(const Vec2& worldPoint) const override;

protected:
    friend class eng::Factory;
    ScrollView();

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void abandonTouch() override;
    // The finger lifted after a drag, moving at `velocity` (units a second): inertia, or back
    // inside the range after an elastic pull.
    virtual void onDragEnded(const Vec2& velocity);
    virtual void onAutoScrollEnded() {}

    void startAutoScroll(const Vec2& target, float time, bool attenuated);
    // The inner container's lowest position (its far edges showing); the highest is (0, 0).
    [[nodiscard]] Vec2 minPosition() const;
    [[nodiscard]] Vec2 clampToRange(const Vec2& position) const;
    void moveInner(const Vec2& position);
    void notify(EventType type);

private:
    [[nodiscard]] Vec2 masked(const Vec2& v) const;
    [[nodiscard]] Vec2 percentPosition(const Vec2& percent, bool vertical, bool horizontal) const;

    struct Sample {
        float time;
        Vec2 point;
    };

    Layout* m_inner = nullptr;  // a child
    Direction m_direction = Direction::VERTICAL;
    bool m_bounce = false;
    bool m_inertia = true;
    EventCallback m_callback;

    const Touch* m_touch = nullptr;  // the one dragging; compared, never followed
    bool m_dragging = false;
    Vec2 m_touchStart;
    Vec2 m_lastTouch;
    std::vector<Sample> m_samples;

    bool m_autoScrolling = false;
    Vec2 m_autoStart;
    Vec2 m_autoTarget;
    float m_autoDuration = 0;
    float m_autoElapsed = 0;
    bool m_autoAttenuated = false;

    float m_time = 0;
};

}  // namespace eng::ui
