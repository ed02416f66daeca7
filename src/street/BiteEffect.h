#pragma once

#include "street/SpriteEffect.h"

// The bite mark that flashes beside the heroine: one of three pictures, gone after a third of
// a second.
class BiteEffect : public SpriteEffectOf<BiteEffect> {
public:
    static constexpr float DURATION = 0.33f;
    static constexpr int TAG_MARK = 16;

protected:
    eng::Sprite* addSprite(eng::Node* target) override;
};
