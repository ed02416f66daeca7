#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/render/Sprite.h"

// The splash where a kicked zombie lands: it swells at a random angle and fades.
class BloodEffect : public eng::ActionInterval {
public:
    static constexpr float DURATION = 0.68f;
    static constexpr int TAG_SPLASH = 32;

    // `position` is in the space of the node that runs it.
    static BloodEffect* createWithPosition(const eng::Vec2& position);

    [[nodiscard]] BloodEffect* clone() const override;
    void startWithTarget(eng::Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    BloodEffect() = default;

private:
    eng::Vec2 position;
    eng::RefPtr<eng::Sprite> container;
};
