/*
 * Declares actions that take no time: a base that runs update once and reports done, and small
 * classes that set one thing on the target, remove it or call a function. Settings are given to
 * create and copied by clone; the protected constructors leave create as the way to make an
 * action, with Factory as a friend. reverse gives the opposite action where one exists and
 * otherwise a copy.
 */
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Types.h"

#include <functional>

namespace eng {

// Zero-duration actions: they act on their first step and are done.
class ActionInstant : public FiniteTimeAction {
public:
    [[nodiscard]] ActionInstant* clone() const override = 0;
    [[nodiscard]] ActionInstant* reverse() const override;
    [[nodiscard]] bool isDone() const override { return m_done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    ActionInstant() = default;

    // Set by step and cleared by startWithTarget. It stays false when a container calls update
    // directly; Sequence, Spawn and Repeat track their children's completion themselves.
    bool m_done = false;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    [[nodiscard]] CallFunc* clone() const override;
    void update(float t) override;

protected:
    friend class Factory;
    CallFunc() = default;

    // May be empty, in which case the action does nothing. Clones copy it, so anything it captures
    // by pointer or reference must outlive them too.
    std::function<void()> m_function;
};

class Show : public ActionInstant {
public:
    static Show* create();
    [[nodiscard]] Show* clone() const override;
    // Returns the common base because the opposite is a Hide, not a Show.
    [[nodiscard]] ActionInstant* reverse() const override;
    void update(float t) override;

protected:
    friend class Factory;
    Show() = default;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    [[nodiscard]] Hide* clone() const override;
    [[nodiscard]] ActionInstant* reverse() const override;
    void update(float t) override;

protected:
    friend class Factory;
    Hide() = default;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    [[nodiscard]] ToggleVisibility* clone() const override;
    [[nodiscard]] ToggleVisibility* reverse() const override;
    void update(float t) override;

protected:
    friend class Factory;
    ToggleVisibility() = default;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    [[nodiscard]] Place* clone() const override;
    void update(float t) override;

protected:
    friend class Factory;
    Place() = default;

    Vec2 m_position;
};

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    [[nodiscard]] RemoveSelf* clone() const override;
    void update(float t) override;

protected:
    friend class Factory;
    RemoveSelf() = default;

    bool m_cleanup = true;
};

class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);
    [[nodiscard]] FlipX* clone() const override;
    [[nodiscard]] FlipX* reverse() const override;
    void update(float t) override;

protected:
    friend class Factory;
    FlipX() = default;

    // The state to set, not a request to flip: running the same action twice leaves the node as it
    // was after the first run.
    bool m_flipped = false;
};

class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flipped);
    [[nodiscard]] FlipY* clone() const override;
    [[nodiscard]] FlipY* reverse() const override;
    void update(float t) override;

protected:
    friend class Factory;
    FlipY() = default;

    bool m_flipped = false;
};

}  // namespace eng
