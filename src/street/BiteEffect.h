#pragma once

#include "street/SpriteEffect.h"

// The bite mark that flashes beside the heroine: one of three pictures, gone after a third of
// a second.
class BiteEffect : public SpriteEffect {
public:
    static constexpr float DURATION = 0.33f;
    static constexpr int TAG_MARK = 16;

    // `position` is in the space of the node that runs it.
    static BiteEffect* createWithPosition(const eng::Vec2& position);

    [[nodiscard]] BiteEffect* clone() const override;
    void startWithTarget(eng::Node* target) override;

protected:
    BiteEffect() = default;
};
