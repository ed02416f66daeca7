/*
 * Scrolls by moving an inner layout beneath a clipped view. On each axis the position runs from
 * view size minus inner size, which is zero or negative, up to 0; as y grows upwards, the lowest y
 * shows the top of the content and 0 shows the bottom. Drags, jumps and timed slides all move it
 * through moveInner, which sends the scroll events. Slides are stored as start, target and elapsed
 * time, and update advances them once onEnter has scheduled it.
 */
#include "engine/ui/ScrollView.h"

#include "engine/event/Touch.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

namespace {

// How long the glide after a flick lasts; the eased-out glide starts at the flick's speed.
constexpr float kInertiaTime = 0.8f;
// In units a second; content released more slowly than this stays where it is.
constexpr float kMinFlickSpeed = 100.f;
// Velocity is read from the last part of the drag only.
constexpr float kVelocityWindow = 0.1f;
constexpr float kBounceBackTime = 0.3f;
// Past the edge the content follows the finger at half speed, up to half the view.
constexpr float kElasticFactor = 0.5f;
// How near an edge, in units, counts as having arrived there.
constexpr float kEdgeTolerance = 0.5f;

// Cubic ease-out from 0 to 1: at half the time, 0.875 of the way is covered. Its slope at the
// start is 3, which onDragEnded relies on to match the flick's speed.
float easedOut(float t) {
    return 1.f - (1.f - t) * (1.f - t) * (1.f - t);
}

}  // namespace

ScrollView::ScrollView() = default;
ScrollView::~ScrollView() = default;

ScrollView* ScrollView::create() {
    return eng::create<ScrollView>();
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    m_inner = Layout::create();
    if (!m_inner) return false;
    // Must be the base version, since this class's own addChild would hand the container to
    // itself.
    Layout::addChild(m_inner, 0);
    setTouchEnabled(true);
    setClippingEnabled(true);
    return true;
}

// ---- children live in the inner container ----------------------------------

void ScrollView::addChild(Node* child) {
    m_inner->addChild(child);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    m_inner->addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    m_inner->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    m_inner->addChild(child, localZOrder, name);
}

// Anything not held by the inner container, such as the container itself, is left to the base
// class.
void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == m_inner) {
        m_inner->removeChild(child, cleanup);
    } else {
        Layout::removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    m_inner->removeAllChildrenWithCleanup(cleanup);
}

// ---- geometry --------------------------------------------------------------

const Size& ScrollView::getInnerContainerSize() const {
    return m_inner->getContentSize();
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return m_inner->getPosition();
}

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // The inner container may not exist yet when a size is set. Once it does, its size is applied
    // again so that it still covers the view.
    if (m_inner) setInnerContainerSize(m_inner->getContentSize());
}

// Keeps the content's distance from the top of the view rather than from the bottom. With a view
// of 100 and content of 300 at y -200, the gap is 0; growing to 500 moves it to -400, still at the
// top. The position is set directly, so no scroll event is sent.
void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    const Size fitted(std::max(size.width, view.width), std::max(size.height, view.height));
    const Vec2 old = m_inner->getPosition();
    const float topGap = view.height - (old.y + m_inner->getContentSize().height);
    m_inner->setContentSize(fitted);
    m_inner->setPosition(clampToRange(Vec2(old.x, view.height - fitted.height - topGap)));
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    // Otherwise a slide in progress would move the content away again on the next update.
    stopAutoScroll();
    moveInner(clampToRange(position));
}

// A view of 100 over content of 300 gives -200. Content no larger than the view gives 0, leaving
// no room to scroll.
Vec2 ScrollView::minPosition() const {
    const Size& view = getContentSize();
    const Size& inner = m_inner->getContentSize();
    return {std::min(0.f, view.width - inner.width), std::min(0.f, view.height - inner.height)};
}

Vec2 ScrollView::clampToRange(const Vec2& position) const {
    const Vec2 low = minPosition();
    return {std::clamp(position.x, low.x, 0.f), std::clamp(position.y, low.y, 0.f)};
}

// Zeroes the axes that do not scroll, so a sideways drag over a vertical view counts as no
// movement.
Vec2 ScrollView::masked(const Vec2& v) const {
    switch (m_direction) {
        case Direction::NONE:
            return Vec2::ZERO;
        case Direction::VERTICAL:
            return {0, v.y};
        case Direction::HORIZONTAL:
            return {v.x, 0};
        case Direction::BOTH:
            return v;
    }
    return v;
}

// Inverted because the top is at the lowest y. With a low of -200, y -200 is 0 percent and y -50
// is 75. While pulled past an edge the result leaves the 0 to 100 range: y 20 gives 110.
float ScrollView::getScrolledPercentVertical() const {
    const float low = minPosition().y;
    return low < 0 ? (1.f - m_inner->getPositionY() / low) * 100.f : 0.f;
}

float ScrollView::getScrolledPercentHorizontal() const {
    const float low = minPosition().x;
    return low < 0 ? m_inner->getPositionX() / low * 100.f : 0.f;
}

// The reverse of the two percentage getters: with a low of -200, 75 percent gives y -50.
// Percentages are clamped, and an axis not asked for keeps its present position.
Vec2 ScrollView::percentPosition(const Vec2& percent, bool vertical, bool horizontal) const {
    const Vec2 low = minPosition();
    Vec2 p = m_inner->getPosition();
    if (horizontal) p.x = low.x * std::clamp(percent.x, 0.f, 100.f) / 100.f;
    if (vertical) p.y = low.y * (1.f - std::clamp(percent.y, 0.f, 100.f) / 100.f);
    return p;
}

// Sends SCROLLING for a real change of position, then the edge events for the axes that scroll.
void ScrollView::moveInner(const Vec2& position) {
    const Vec2 old = m_inner->getPosition();
    if (position == old) return;
    m_inner->setPosition(position);
    notify(EventType::SCROLLING);
    const Vec2 low = minPosition();
    // Fires on the step into the tolerance, not while resting there. With an edge at -200, going
    // from -190 to -199.8 counts as arriving, but going on to -200 does not.
    auto arrived = [](float was, float now, float edge) {
        return std::fabs(now - edge) <= kEdgeTolerance && std::fabs(was - edge) > kEdgeTolerance;
    };
    if (m_direction == Direction::VERTICAL || m_direction == Direction::BOTH) {
        if (arrived(old.y, position.y, low.y)) notify(EventType::SCROLL_TO_TOP);
        if (arrived(old.y, position.y, 0)) notify(EventType::SCROLL_TO_BOTTOM);
    }
    if (m_direction == Direction::HORIZONTAL || m_direction == Direction::BOTH) {
        if (arrived(old.x, position.x, 0)) notify(EventType::SCROLL_TO_LEFT);
        if (arrived(old.x, position.x, low.x)) notify(EventType::SCROLL_TO_RIGHT);
    }
}

void ScrollView::notify(EventType type) {
    if (!m_callback) return;
    // The listener may release the view or set another callback, so a reference and a copy last
    // through the call.
    RefPtr<ScrollView> keep(this);
    EventCallback callback = m_callback;
    callback(this, type);
}

bool ScrollView::acceptsTouchAt(const Vec2& worldPoint) const {
    // Clipped content cannot be seen outside the rectangle, so touches there are refused; without
    // clipping any point is accepted.
    return !isClippingEnabled() || getWorldContentRect().containsPoint(worldPoint);
}

// ---- code-driven scrolling ---------------------------------------------------

void ScrollView::jumpToTop() {
    jumpToPercentVertical(0);
}
void ScrollView::jumpToBottom() {
    jumpToPercentVertical(100);
}
void ScrollView::jumpToLeft() {
    jumpToPercentHorizontal(0);
}
void ScrollView::jumpToRight() {
    jumpToPercentHorizontal(100);
}

void ScrollView::jumpToPercentVertical(float percent) {
    // Goes through setInnerContainerPosition, so a jump cancels a running slide without sending
    // AUTOSCROLL_ENDED.
    setInnerContainerPosition(percentPosition(Vec2(0, percent), true, false));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    setInnerContainerPosition(percentPosition(Vec2(percent, 0), false, true));
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    setInnerContainerPosition(percentPosition(percent, true, true));
}

void ScrollView::scrollToTop(float time, bool attenuated) {
    scrollToPercentVertical(0, time, attenuated);
}
void ScrollView::scrollToBottom(float time, bool attenuated) {
    scrollToPercentVertical(100, time, attenuated);
}
void ScrollView::scrollToLeft(float time, bool attenuated) {
    scrollToPercentHorizontal(0, time, attenuated);
}
void ScrollView::scrollToRight(float time, bool attenuated) {
    scrollToPercentHorizontal(100, time, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    startAutoScroll(percentPosition(Vec2(0, percent), true, false), time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    startAutoScroll(percentPosition(Vec2(percent, 0), false, true), time, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated) {
    startAutoScroll(percentPosition(percent, true, true), time, attenuated);
}

// The target is used as given, without clamping. With no time to spend, the move and its closing
// events happen within this call; otherwise a slide already running is replaced and its own end is
// not reported.
void ScrollView::startAutoScroll(const Vec2& target, float time, bool attenuated) {
    if (time <= 0) {
        stopAutoScroll();
        moveInner(target);
        notify(EventType::AUTOSCROLL_ENDED);
        onAutoScrollEnded();
        return;
    }
    m_autoScrolling = true;
    m_autoStart = m_inner->getPosition();
    m_autoTarget = target;
    m_autoDuration = time;
    m_autoElapsed = 0;
    m_autoAttenuated = attenuated;
}

void ScrollView::stopAutoScroll() {
    m_autoScrolling = false;
}

void ScrollView::onEnter() {
    Layout::onEnter();
    scheduleUpdate();
}

void ScrollView::update(float dt) {
    // Advances even when no slide is running, because touch samples are stamped with this clock.
    m_time += dt;
    if (!m_autoScrolling) return;
    m_autoElapsed += dt;
    // Frame times summed in float fall a hair short of the duration they add up to.
    const float t = m_autoElapsed >= m_autoDuration - 1e-4f ? 1.f : m_autoElapsed / m_autoDuration;
    const float k = m_autoAttenuated ? easedOut(t) : t;
    moveInner(m_autoStart + (m_autoTarget - m_autoStart) * k);
    if (t < 1.f) return;
    // Cleared before the events go out, so a listener or an override can start another slide
    // without having it switched off here.
    m_autoScrolling = false;
    notify(EventType::AUTOSCROLL_ENDED);
    onAutoScrollEnded();
}

// ---- dragging ----------------------------------------------------------------

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    if (!acceptsTouch(touch) || m_touch) return false;
    stopAutoScroll();
    m_touch = touch;
    m_dragging = false;
    m_touchStart = m_lastTouch = convertToNodeSpace(touch->getLocation());
    m_samples = {{m_time, m_lastTouch}};
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (touch != m_touch) return;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    const Vec2 delta = masked(point - m_lastTouch);
    // Updated even below the drag threshold, so when dragging begins the content moves by the
    // latest step and does not jump the whole way from the first touch.
    m_lastTouch = point;
    m_samples.push_back({m_time, point});
    // Old samples are dropped so the list stays short during a long drag; twice the window leaves
    // enough for the speed measured on release.
    std::erase_if(m_samples, [this](const Sample& s) { return s.time < m_time - 2 * kVelocityWindow; });
    if (!m_dragging) {
        if (masked(point - m_touchStart).length() <= kDragThreshold) return;
        m_dragging = true;
    }
    const Vec2 low = minPosition();
    const Size& view = getContentSize();
    Vec2 next = m_inner->getPosition();
    // Within the range the content moves one to one. From 0, a step of 20 past the edge gives 10
    // with bounce and 0 without; in a view of 100 the pull stops at 50.
    auto follow = [this](float from, float d, float lowEdge, float reach) {
        const float to = from + d;
        if (to >= lowEdge && to <= 0) return to;
        if (!m_bounce) return std::clamp(to, lowEdge, 0.f);
        const float pulled = from + d * kElasticFactor;
        return std::clamp(pulled, lowEdge - reach, reach);
    };
    next.x = follow(next.x, delta.x, low.x, view.width * 0.5f);
    next.y = follow(next.y, delta.y, low.y, view.height * 0.5f);
    moveInner(next);
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (touch != m_touch) return;
    m_touch = nullptr;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    m_samples.push_back({m_time, point});
    // A touch that stayed under the threshold was no drag, so it causes neither glide nor bounce.
    if (!m_dragging) return;
    m_dragging = false;
    const Sample& last = m_samples.back();
    // Finds the oldest sample within the window before release; 60 units over 0.1 seconds give a
    // speed of 600. If the finger rested longer than the window, the release sample is the sole
    // match, no time has passed, and the check below skips the division.
    auto first = std::find_if(m_samples.begin(), m_samples.end(),
                              [&last](const Sample& s) { return s.time >= last.time - kVelocityWindow; });
    Vec2 velocity;
    if (first != m_samples.end() && last.time > first->time) {
        velocity = masked(last.point - first->point) / (last.time - first->time);
    }
    onDragEnded(velocity);
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
    if (touch == m_touch) abandonTouch();
}

// Ends the touch as a release at zero speed, so content pulled past an edge still springs back but
// does not glide.
void ScrollView::abandonTouch() {
    Layout::abandonTouch();
    if (!m_touch) return;
    m_touch = nullptr;
    m_dragging = false;
    onDragEnded(Vec2::ZERO);
}

// Content outside its range springs back whatever the speed, and a flick matters just inside it. A
// y below the range means the content was pulled past its top, hence BOUNCE_TOP.
void ScrollView::onDragEnded(const Vec2& velocity) {
    const Vec2 here = m_inner->getPosition();
    const Vec2 inside = clampToRange(here);
    if (inside != here) {
        if (inside.y > here.y) notify(EventType::BOUNCE_TOP);
        if (inside.y < here.y) notify(EventType::BOUNCE_BOTTOM);
        if (inside.x < here.x) notify(EventType::BOUNCE_LEFT);
        if (inside.x > here.x) notify(EventType::BOUNCE_RIGHT);
        startAutoScroll(inside, kBounceBackTime, true);
        return;
    }
    if (!m_inertia || velocity.length() < kMinFlickSpeed) return;
    // The ease-out curve starts at three times its average speed, so a third of speed times
    // duration makes the glide begin at the finger's pace. A speed of 900 travels 240 units in 0.8
    // seconds, and 3 * 240 / 0.8 is 900 again. Clamping shortens the glide at an edge.
    const Vec2 target = clampToRange(here + velocity * (kInertiaTime / 3.f));
    if (target != here) startAutoScroll(target, kInertiaTime, true);
}

}  // namespace eng::ui
