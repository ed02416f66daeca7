#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/render/Sprite.h"

// An effect that puts one sprite on the node running it, at a point of that node's space, for
// as long as it lasts. At the end it removes that sprite, if it still has a parent, and
// nothing else.
class SpriteEffect : public eng::ActionInterval {
public:
    void startWithTarget(eng::Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    SpriteEffect() = default;

    // Adds the effect's sprite to `target` at `position` and answers it; none when it cannot.
    virtual eng::Sprite* addSprite(eng::Node* target) = 0;

    eng::Vec2 position;
    eng::RefPtr<eng::Sprite> sprite;
};

// The creation every sprite effect shares: `Effect` gives its DURATION and its sprite.
template <typename Effect>
class SpriteEffectOf : public SpriteEffect {
public:
    // `position` is in the space of the node that runs it.
    static Effect* createWithPosition(const eng::Vec2& position) {
        return eng::createWith<Effect>([&](Effect& effect) {
            if (!effect.initWithDuration(Effect::DURATION)) return false;
            effect.position = position;
            return true;
        });
    }

    [[nodiscard]] SpriteEffect* clone() const override { return createWithPosition(position); }
};
