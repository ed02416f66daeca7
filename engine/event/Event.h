#pragma once

namespace eng {

class Node;

// Base of touch, keyboard and custom events.
class Event {
public:
    enum class Type { Touch, Keyboard, Custom };

    explicit Event(Type type) : m_type(type) {}
    virtual ~Event() = default;

    [[nodiscard]] Type getType() const { return m_type; }
    // No further listener receives the event.
    void stopPropagation() { m_stopped = true; }
    [[nodiscard]] bool isStopped() const { return m_stopped; }
    // The node of the scene-graph listener being called (null for fixed priority).
    [[nodiscard]] Node* getCurrentTarget() const { return m_currentTarget; }
    void setCurrentTarget(Node* target) { m_currentTarget = target; }

private:
    Type m_type;
    bool m_stopped = false;
    Node* m_currentTarget = nullptr;
};

}  // namespace eng
