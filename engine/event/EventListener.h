#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace eng {

class Node;

// Base of all listeners. A listener belongs to one dispatcher at a time, either
// with a node (scene-graph priority) or with a fixed priority.
class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard, Custom };

    [[nodiscard]] Type getType() const { return m_type; }
    // Custom listeners: the event name; others: a name for the type.
    [[nodiscard]] const std::string& getListenerId() const { return m_listenerId; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    // False when no handler is set, so the dispatcher refuses it.
    [[nodiscard]] virtual bool checkAvailable() const = 0;
    [[nodiscard]] virtual EventListener* clone() const = 0;

    // Dispatcher bookkeeping.
    void setPaused(bool paused) { m_paused = paused; }
    [[nodiscard]] bool isPaused() const { return m_paused; }
    void setRegistered(bool registered) { m_registered = registered; }
    [[nodiscard]] bool isRegistered() const { return m_registered; }
    void setSceneGraphPriority(Node* node) { m_node = node; }
    [[nodiscard]] Node* getSceneGraphPriority() const { return m_node; }
    void setFixedPriority(int priority) { m_fixedPriority = priority; }
    [[nodiscard]] int getFixedPriority() const { return m_fixedPriority; }

protected:
    EventListener(Type type, std::string listenerId) : m_type(type), m_listenerId(std::move(listenerId)) {}

private:
    Type m_type;
    std::string m_listenerId;
    bool m_enabled = true;
    bool m_paused = false;
    bool m_registered = false;
    Node* m_node = nullptr;
    int m_fixedPriority = 0;
};

}  // namespace eng
