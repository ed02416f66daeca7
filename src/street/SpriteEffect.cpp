#include "street/SpriteEffect.h"

void SpriteEffect::update(float) {}

void SpriteEffect::stop() {
    if (sprite && sprite->getParent()) sprite->removeFromParentAndCleanup(true);
    sprite = nullptr;
    ActionInterval::stop();
}
