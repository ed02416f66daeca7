#pragma once

#include "engine/event/Event.h"

namespace eng {

class EventKeyboard : public Event {
public:
    // The host maps Escape and Backspace to KEY_BACK (the phone's back key).
    enum class KeyCode {
        KEY_NONE = 0,
        KEY_BACK = 6,
        KEY_MENU = 15,
        KEY_SPACE = 59,
        KEY_ENTER = 35,
        KEY_LEFT_ARROW = 26,
        KEY_RIGHT_ARROW = 27,
        KEY_UP_ARROW = 28,
        KEY_DOWN_ARROW = 29,
    };

    EventKeyboard(KeyCode key, bool pressed) : Event(Type::Keyboard), m_key(key), m_pressed(pressed) {}

    [[nodiscard]] KeyCode getKeyCode() const { return m_key; }
    [[nodiscard]] bool isPressed() const { return m_pressed; }

private:
    KeyCode m_key;
    bool m_pressed;
};

}  // namespace eng
