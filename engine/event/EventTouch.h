/*
 * Bundles one touch phase with the touches it concerns; they are plain pointers that the event
 * neither retains nor frees, so whoever fills it must keep them alive for as long as the event is
 * read.
 */
#pragma once

#include "engine/event/Event.h"

#include <vector>

namespace eng {

class Touch;

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch() : Event(Type::Touch) {}
    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::Touch), m_code(code), m_touches(std::move(touches)) {}

    [[nodiscard]] EventCode getEventCode() const { return m_code; }
    void setEventCode(EventCode code) { m_code = code; }
    [[nodiscard]] const std::vector<Touch*>& getTouches() const { return m_touches; }
    void setTouches(std::vector<Touch*> touches) { m_touches = std::move(touches); }

private:
    EventCode m_code = EventCode::BEGAN;
    std::vector<Touch*> m_touches;
};

}  // namespace eng
