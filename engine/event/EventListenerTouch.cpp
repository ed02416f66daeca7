/*
 * Implements the two kinds of touch listener. The one-by-one kind keeps a list of claimed touches:
 * the dispatcher claims a touch when onTouchBegan accepts it, consults the list for later phases
 * and unclaims it at the end. The all-at-once kind keeps no such state and receives touches as a
 * group.
 */
#include "engine/event/EventListenerTouch.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace eng {

EventListenerTouchOneByOne::EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne, LISTENER_ID) {}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return eng::createWith<EventListenerTouchOneByOne>(eng::noInit);
}

bool EventListenerTouchOneByOne::checkAvailable() const {
    // Without onTouchBegan it could never claim a touch.
    if (!onTouchBegan) {
        logError("EventListenerTouchOneByOne needs onTouchBegan");
        return false;
    }
    return true;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    auto* copy = create();
    if (!copy) return nullptr;
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    // The swallow setting is copied but the claims are not: a touch in progress stays with the
    // original listener.
    copy->m_swallowTouches = m_swallowTouches;
    return copy;
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    // Compares object identity, so the same Touch object must be used for all phases of one touch.
    return std::any_of(m_claimedTouches.begin(), m_claimedTouches.end(),
                       [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
}

void EventListenerTouchOneByOne::claim(Touch* touch) {
    // Claiming twice leaves one entry. The entry retains the touch until it is unclaimed.
    if (!hasClaimed(touch)) m_claimedTouches.emplace_back(touch);
}

void EventListenerTouchOneByOne::unclaim(const Touch* touch) {
    // Does nothing for a touch that is not claimed, which lets the dispatcher call it on all
    // one-by-one listeners.
    std::erase_if(m_claimedTouches, [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
}

EventListenerTouchAllAtOnce::EventListenerTouchAllAtOnce()
    : EventListener(Type::TouchAllAtOnce, LISTENER_ID) {}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return eng::createWith<EventListenerTouchAllAtOnce>(eng::noInit);
}

bool EventListenerTouchAllAtOnce::checkAvailable() const {
    // Any single handler is enough here, since no claim has to be made first.
    if (!onTouchesBegan && !onTouchesMoved && !onTouchesEnded && !onTouchesCancelled) {
        logError("EventListenerTouchAllAtOnce needs at least one handler");
        return false;
    }
    return true;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() const {
    auto* copy = create();
    if (!copy) return nullptr;
    copy->onTouchesBegan = onTouchesBegan;
    copy->onTouchesMoved = onTouchesMoved;
    copy->onTouchesEnded = onTouchesEnded;
    copy->onTouchesCancelled = onTouchesCancelled;
    return copy;
}

}  // namespace eng
