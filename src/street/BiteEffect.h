#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/render/Sprite.h"

// The bite mark that flashes beside the heroine: one of three pictures at a point of the
// node running it, gone after a third of a second.
class BiteEffect : public eng::ActionInterval {
public:
    static constexpr float DURATION = 0.33f;
    static constexpr int TAG_MARK = 16;

    // `position` is in the space of the node that runs it.
    static BiteEffect* createWithPosition(const eng::Vec2& position);

    [[nodiscard]] BiteEffect* clone() const override;
    void startWithTarget(eng::Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    BiteEffect() = default;

private:
    eng::Vec2 position;
    eng::RefPtr<eng::Sprite> sprite;
};
