#pragma once

#include "street/SpriteEffect.h"

// The splash where a kicked zombie lands: it swells at a random angle and fades.
class BloodEffect : public SpriteEffectOf<BloodEffect> {
public:
    static constexpr float DURATION = 0.68f;
    static constexpr int TAG_SPLASH = 32;

protected:
    eng::Sprite* addSprite(eng::Node* target) override;
};
