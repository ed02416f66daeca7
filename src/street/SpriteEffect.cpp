/*
 * Adds a subclass's sprite at the start and takes it away at the stop; updates do nothing.
 */
#include "street/SpriteEffect.h"

void SpriteEffect::startWithTarget(eng::Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) sprite = addSprite(target);
}

void SpriteEffect::update(float) {}

void SpriteEffect::stop() {
    if (sprite && sprite->getParent()) sprite->removeFromParentAndCleanup(true);
    sprite = nullptr;
    ActionInterval::stop();
}
