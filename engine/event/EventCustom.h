#pragma once

#include "engine/event/Event.h"

#include <string>

namespace eng {

// A named event with an untyped payload, delivered synchronously.
class EventCustom : public Event {
public:
    explicit EventCustom(std::string name) : Event(Type::Custom), m_name(std::move(name)) {}

    [[nodiscard]] const std::string& getEventName() const { return m_name; }
    void setUserData(void* data) { m_userData = data; }
    [[nodiscard]] void* getUserData() const { return m_userData; }

private:
    std::string m_name;
    void* m_userData = nullptr;
};

}  // namespace eng
