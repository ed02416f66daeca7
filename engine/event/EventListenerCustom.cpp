/*
 * Binds one callback to an event name, which is stored as the listener id that the dispatcher
 * matches against.
 */
#include "engine/event/EventListenerCustom.h"

#include "engine/base/Log.h"

namespace eng {

EventListenerCustom::EventListenerCustom(const std::string& eventName)
    : EventListener(Type::Custom, eventName) {}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    return eng::createWith<EventListenerCustom>(
        [&](EventListenerCustom& listener) {
            listener.m_callback = std::move(callback);
            return true;
        },
        eventName);
}

bool EventListenerCustom::checkAvailable() const {
    if (!m_callback) {
        logError("EventListenerCustom '%s' has no callback", getListenerId().c_str());
        return false;
    }
    return true;
}

EventListenerCustom* EventListenerCustom::clone() const {
    // The clone gets its own copy of the callback and starts unregistered, so both can be added.
    return create(getListenerId(), m_callback);
}

// Calling an empty std::function would throw, hence the test.
void EventListenerCustom::invoke(EventCustom* event) const {
    if (m_callback) m_callback(event);
}

}  // namespace eng
