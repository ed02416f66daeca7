#pragma once

#include "engine/base/Ref.h"

namespace eng {

class Node;

// Base of everything a node can run. The manager calls startWithTarget once,
// then step(dt) each frame until isDone(), then stop().
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    ~Action() override;

    [[nodiscard]] virtual Action* clone() const = 0;
    // A new action undoing this one; null where that has no meaning.
    [[nodiscard]] virtual Action* reverse() const;
    [[nodiscard]] virtual bool isDone() const;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt);
    // t runs from 0 to 1 over the action's life (easing may overshoot).
    virtual void update(float t);

    [[nodiscard]] Node* getTarget() const { return m_target; }
    void setTarget(Node* target) { m_target = target; }
    [[nodiscard]] Node* getOriginalTarget() const { return m_originalTarget; }
    [[nodiscard]] int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = INVALID_TAG;
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    [[nodiscard]] float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }
    [[nodiscard]] FiniteTimeAction* clone() const override = 0;
    [[nodiscard]] FiniteTimeAction* reverse() const override;

protected:
    FiniteTimeAction() = default;

    float m_duration = 0.f;
};

// Runs an inner action faster or slower.
class ActionInterval;
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);
    ~Speed() override;

    [[nodiscard]] Speed* clone() const override;
    [[nodiscard]] Speed* reverse() const override;
    [[nodiscard]] bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

    [[nodiscard]] float getSpeed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    [[nodiscard]] ActionInterval* getInnerAction() const { return m_inner; }

protected:
    friend class Factory;
    Speed() = default;
    bool initWithAction(ActionInterval* action, float speed);

    ActionInterval* m_inner = nullptr;
    float m_speed = 1.f;
};

}  // namespace eng
