/*
 * Moves the target to a new random offset at each update, measured from the place stored in
 * startWithTarget so that the offsets never add up. Any other move of the target during the shake
 * is overwritten.
 */
#include "street/Shake.h"

#include "street/StreetRandom.h"

#include "engine/scene/Node.h"

Shake* Shake::create(float duration, float strength) {
    return create(duration, strength, strength);
}

Shake* Shake::create(float duration, float strengthX, float strengthY) {
    return eng::createWith<Shake>([&](Shake& shake) {
        if (!shake.initWithDuration(duration)) return false;
        shake.strengthX = strengthX;
        shake.strengthY = strengthY;
        return true;
    });
}

Shake* Shake::clone() const {
    return create(m_duration, strengthX, strengthY);
}

void Shake::startWithTarget(eng::Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    startX = target->getPositionX();
    startY = target->getPositionY();
}

void Shake::update(float) {
    if (!m_target) return;
    const float dx = randomRange(-strengthX, strengthX);
    const float dy = randomRange(-strengthY, strengthY);
    m_target->setPosition(startX + dx, startY + dy);
}

void Shake::stop() {
    // Done while the target is still at hand, before the base class stops; without it the node
    // would stay at its last offset.
    if (m_target) m_target->setPosition(startX, startY);
    ActionInterval::stop();
}
