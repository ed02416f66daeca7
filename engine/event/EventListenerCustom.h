/*
 * Declares the listener for named events: create sets the name and callback together, and the
 * dispatcher calls invoke for each event whose name equals the listener id.
 */
#pragma once

#include "engine/event/EventListener.h"

#include <functional>
#include <string>

namespace eng {

class EventCustom;

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       std::function<void(EventCustom*)> callback);
    [[nodiscard]] bool checkAvailable() const override;
    [[nodiscard]] EventListenerCustom* clone() const override;

    // Does nothing when the callback is empty.
    void invoke(EventCustom* event) const;

protected:
    friend class Factory;
    explicit EventListenerCustom(const std::string& eventName);

private:
    std::function<void(EventCustom*)> m_callback;
};

}  // namespace eng
