/*
 * Declares a keyboard listener with public handler slots, from which the dispatcher picks one
 * according to whether the key went down or up.
 */
#pragma once

#include "engine/event/EventKeyboard.h"
#include "engine/event/EventListener.h"

#include <functional>

namespace eng {

class EventListenerKeyboard : public EventListener {
public:
    static constexpr const char* LISTENER_ID = "__keyboard";

    static EventListenerKeyboard* create();
    [[nodiscard]] bool checkAvailable() const override;
    [[nodiscard]] EventListenerKeyboard* clone() const override;

    // Either handler may stay empty, but not both.
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

protected:
    friend class Factory;
    EventListenerKeyboard();
};

}  // namespace eng
