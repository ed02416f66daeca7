#pragma once

#include "engine/base/RefPtr.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"

#include <functional>
#include <vector>

namespace eng {

class Event;

// One touch at a time: a listener whose onTouchBegan returns true claims the
// touch and receives its moves and end; swallowing hides it from later listeners.
class EventListenerTouchOneByOne : public EventListener {
public:
    static constexpr const char* LISTENER_ID = "__touch_one_by_one";

    static EventListenerTouchOneByOne* create();
    [[nodiscard]] bool checkAvailable() const override;
    [[nodiscard]] EventListenerTouchOneByOne* clone() const override;

    void setSwallowTouches(bool swallow) { m_swallowTouches = swallow; }
    [[nodiscard]] bool isSwallowTouches() const { return m_swallowTouches; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // Touches this listener has claimed and not yet seen end.
    [[nodiscard]] bool hasClaimed(const Touch* touch) const;
    void claim(Touch* touch);
    void unclaim(const Touch* touch);
    void unclaimAll() { m_claimedTouches.clear(); }

protected:
    friend class Factory;
    EventListenerTouchOneByOne();

private:
    // Held, so that a touch dropped elsewhere cannot be mistaken for a new one at its address.
    std::vector<RefPtr<Touch>> m_claimedTouches;
    bool m_swallowTouches = false;
};

// Every touch of an event at once (those not swallowed by one-by-one listeners).
class EventListenerTouchAllAtOnce : public EventListener {
public:
    static constexpr const char* LISTENER_ID = "__touch_all_at_once";
    using Handler = std::function<void(const std::vector<Touch*>&, Event*)>;

    static EventListenerTouchAllAtOnce* create();
    [[nodiscard]] bool checkAvailable() const override;
    [[nodiscard]] EventListenerTouchAllAtOnce* clone() const override;

    Handler onTouchesBegan;
    Handler onTouchesMoved;
    Handler onTouchesEnded;
    Handler onTouchesCancelled;

protected:
    friend class Factory;
    EventListenerTouchAllAtOnce();
};

}  // namespace eng
