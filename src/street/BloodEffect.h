#pragma once

#include "street/SpriteEffect.h"

// The splash where a kicked zombie lands: it swells at a random angle and fades.
class BloodEffect : public SpriteEffect {
public:
    static constexpr float DURATION = 0.68f;
    static constexpr int TAG_SPLASH = 32;

    // `position` is in the space of the node that runs it.
    static BloodEffect* createWithPosition(const eng::Vec2& position);

    [[nodiscard]] BloodEffect* clone() const override;
    void startWithTarget(eng::Node* target) override;

protected:
    BloodEffect() = default;
};
