/*
 * Runs one-off effects on a node inside the same start, step and stop cycle as timed actions. step
 * marks the action done and calls update once with 1; containers such as Sequence call update
 * directly instead, so the effect of a class lives in its update and must not depend on step.
 * Apart from CallFunc, which calls a stored function, the updates do nothing without a target.
 */
#include "engine/action/ActionInstant.h"

#include "engine/scene/Node.h"

namespace eng {

ActionInstant* ActionInstant::reverse() const {
    // Default for actions with no opposite: Place, CallFunc and RemoveSelf do the same thing again
    // when reversed, which lets a Sequence holding them be reversed instead of yielding null.
    return clone();
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Lets one action object be run again; without it isDone would be true before the first step
    // of a second run.
    m_done = false;
}

void ActionInstant::step(float) {
    // Marked done first: the update may stop or restart this very action.
    m_done = true;
    update(1.f);
}

// ---- CallFunc --------------------------------------------------------------

CallFunc* CallFunc::create(std::function<void()> function) {
    return eng::createWith<CallFunc>([&](CallFunc& action) {
        // function is this call's own by-value copy, so moving from it leaves the caller's object
        // alone.
        action.m_function = std::move(function);
        return true;
    });
}

CallFunc* CallFunc::clone() const {
    return CallFunc::create(m_function);
}

void CallFunc::update(float) {
    // Calling an empty std::function throws, so an action made without a function does nothing
    // instead.
    if (m_function) m_function();
}

// ---- visibility ------------------------------------------------------------

Show* Show::create() {
    return eng::createWith<Show>(eng::noInit);
}

Show* Show::clone() const {
    return Show::create();
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

void Show::update(float) {
    if (m_target) m_target->setVisible(true);
}

Hide* Hide::create() {
    return eng::createWith<Hide>(eng::noInit);
}

Hide* Hide::clone() const {
    return Hide::create();
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

void Hide::update(float) {
    if (m_target) m_target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    return eng::createWith<ToggleVisibility>(eng::noInit);
}

ToggleVisibility* ToggleVisibility::clone() const {
    return ToggleVisibility::create();
}

// Toggling twice restores the first state, so the reverse is simply another toggle.
ToggleVisibility* ToggleVisibility::reverse() const {
    return ToggleVisibility::create();
}

void ToggleVisibility::update(float) {
    if (m_target) m_target->setVisible(!m_target->isVisible());
}

// ---- Place, RemoveSelf, flips ----------------------------------------------

Place* Place::create(const Vec2& position) {
    return eng::createWith<Place>([&](Place& action) {
        action.m_position = position;
        return true;
    });
}

Place* Place::clone() const {
    return Place::create(m_position);
}

void Place::update(float) {
    if (m_target) m_target->setPosition(m_position);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return eng::createWith<RemoveSelf>([&](RemoveSelf& action) {
        action.m_cleanup = cleanup;
        return true;
    });
}

RemoveSelf* RemoveSelf::clone() const {
    return RemoveSelf::create(m_cleanup);
}

void RemoveSelf::update(float) {
    if (m_target) m_target->removeFromParentAndCleanup(m_cleanup);
}

FlipX* FlipX::create(bool flipped) {
    return eng::createWith<FlipX>([&](FlipX& action) {
        action.m_flipped = flipped;
        return true;
    });
}

FlipX* FlipX::clone() const {
    return FlipX::create(m_flipped);
}

FlipX* FlipX::reverse() const {
    // The flag is an absolute state, not a toggle, so undoing a flip to true means setting false.
    return FlipX::create(!m_flipped);
}

void FlipX::update(float) {
    if (m_target) m_target->setFlippedX(m_flipped);
}

FlipY* FlipY::create(bool flipped) {
    return eng::createWith<FlipY>([&](FlipY& action) {
        action.m_flipped = flipped;
        return true;
    });
}

FlipY* FlipY::clone() const {
    return FlipY::create(m_flipped);
}

FlipY* FlipY::reverse() const {
    return FlipY::create(!m_flipped);
}

void FlipY::update(float) {
    if (m_target) m_target->setFlippedY(m_flipped);
}

}  // namespace eng
