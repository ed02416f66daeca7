#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/render/Sprite.h"

#include <new>

// An effect that puts one sprite on the node running it, at a point of that node's space, for
// as long as it lasts. At the end it removes that sprite, if it still has a parent, and
// nothing else.
class SpriteEffect : public eng::ActionInterval {
public:
    void update(float t) override;
    void stop() override;

protected:
    SpriteEffect() = default;

    // Finishes the creation of a new effect: autoreleased, or deleted and none.
    template <typename Effect>
    static Effect* setUp(Effect* effect, const eng::Vec2& position, float duration) {
        if (!effect || !effect->initWithDuration(duration)) {
            delete effect;
            return nullptr;
        }
        effect->position = position;
        effect->autorelease();
        return effect;
    }

    eng::Vec2 position;
    eng::RefPtr<eng::Sprite> sprite;
};
