#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventListener.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Event;
class EventCustom;
class EventListenerCustom;
class EventTouch;
class Node;

// Delivers events to listeners in priority order: fixed priorities below zero,
// then scene-graph listeners front-most first (drawing order), then fixed
// priorities from zero up. Listeners of nodes that are not running are skipped;
// touches also skip nodes hidden by themselves or an ancestor. Adding during a
// dispatch takes effect after it; a removed listener is never called again.
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // The dispatcher retains the listener. A listener can be added once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);
    void removeEventListener(EventListener* listener);
    void removeCustomEventListeners(const std::string& eventName);
    void removeEventListenersForType(EventListener::Type type);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    void setPriority(EventListener* listener, int fixedPriority);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Hears every custom event any enabled dispatcher delivers, before its listeners do;
    // for the host's run report. One observer; null removes it.
    using CustomEventObserver = std::function<void(const EventCustom& event)>;
    static void setCustomEventObserver(CustomEventObserver observer);

    void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    [[nodiscard]] bool hasEventListener(const std::string& listenerId) const;
    [[nodiscard]] size_t getListenerCount() const;

private:
    static CustomEventObserver& customEventObserver();
    void addListener(EventListener* listener);
    // Registered listeners that pass the filter, in delivery order.
    std::vector<EventListener*> collect(const std::function<bool(const EventListener*)>& filter) const;
    // touch: the node must also be visible with all its ancestors.
    [[nodiscard]] static bool isDeliverable(const EventListener* listener, bool touch);
    void unregister(EventListener* listener);
    void dispatchTouchEvent(EventTouch* event);
    void forEachListenerOf(Node* target, bool recursive, const std::function<void(EventListener*)>& fn) const;
    void finishDispatch();

    std::vector<RefPtr<EventListener>> m_listeners;
    std::vector<RefPtr<EventListener>> m_toAdd;
    int m_dispatchDepth = 0;
    bool m_hasRemovals = false;
    bool m_enabled = true;
};

}  // namespace eng
