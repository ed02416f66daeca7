/*
 * Gives the base action its defaults, finished at once and without a reverse, and adds a wrapper
 * that runs an interval action at a scaled rate. The wrapper forwards start, step, stop and the
 * done test to that inner action. Its init must have succeeded first, because these calls use the
 * inner pointer unchecked.
 */
#include "engine/action/Action.h"

#include "engine/action/ActionInterval.h"
#include "engine/base/Log.h"

namespace eng {

Action::~Action() = default;

Action* Action::reverse() const {
    return nullptr;
}

bool Action::isDone() const {
    return true;
}

void Action::startWithTarget(Node* target) {
    m_target = target;
    m_originalTarget = target;
}

void Action::stop() {
    // The original target stays set after a stop.
    m_target = nullptr;
}

void Action::step(float) {}

void Action::update(float) {}

FiniteTimeAction* FiniteTimeAction::reverse() const {
    return nullptr;
}

// ---- Speed -----------------------------------------------------------------

Speed* Speed::create(ActionInterval* action, float speed) {
    return eng::createWith<Speed>([&](Speed& s) { return s.initWithAction(action, speed); });
}

bool Speed::initWithAction(ActionInterval* action, float speed) {
    if (!action) {
        logError("Speed: null inner action");
        return false;
    }
    action->retain();
    m_inner = action;
    m_speed = speed;
    return true;
}

Speed::~Speed() {
    // The pointer is null when init refused a null action.
    if (m_inner) m_inner->release();
}

Speed* Speed::clone() const {
    return Speed::create(m_inner->clone(), m_speed);
}

Speed* Speed::reverse() const {
    ActionInterval* reversed = m_inner->reverse();
    return reversed ? Speed::create(reversed, m_speed) : nullptr;
}

bool Speed::isDone() const {
    return m_inner->isDone();
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void Speed::stop() {
    m_inner->stop();
    Action::stop();
}

void Speed::step(float dt) {
    // At speed 2, a frame of 0.1 s steps the inner action by 0.2 s.
    m_inner->step(dt * m_speed);
}

}  // namespace eng
