/*
 * Builds keyboard listeners, whose handlers are assigned after create and must be in place before
 * the listener is added to a dispatcher.
 */
#include "engine/event/EventListenerKeyboard.h"

#include "engine/base/Log.h"

namespace eng {

EventListenerKeyboard::EventListenerKeyboard() : EventListener(Type::Keyboard, LISTENER_ID) {}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return eng::createWith<EventListenerKeyboard>(eng::noInit);
}

bool EventListenerKeyboard::checkAvailable() const {
    if (!onKeyPressed && !onKeyReleased) {
        logError("EventListenerKeyboard needs onKeyPressed or onKeyReleased");
        return false;
    }
    return true;
}

EventListenerKeyboard* EventListenerKeyboard::clone() const {
    // Copies the handlers alone; pause state, node and priority start at their defaults.
    auto* copy = create();
    if (!copy) return nullptr;
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

}  // namespace eng
