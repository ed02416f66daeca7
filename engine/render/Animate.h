#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Animation.h"

namespace eng {

// Plays an animation on a sprite: the whole run lasts frames × delay × loops. On a node that is
// not a sprite it does nothing.
class Animate : public ActionInterval {
public:
    // Null without an animation.
    static Animate* create(Animation* animation);

    [[nodiscard]] Animate* clone() const override;
    // The frames backwards.
    [[nodiscard]] Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    [[nodiscard]] Animation* getAnimation() const { return m_animation.get(); }
    // Index of the frame shown last, -1 before the first.
    [[nodiscard]] int getCurrentFrameIndex() const { return m_currentFrame; }

protected:
    friend class Factory;
    Animate() = default;

private:
    RefPtr<Animation> m_animation;
    RefPtr<SpriteFrame> m_originalFrame;
    int m_currentFrame = -1;
};

}  // namespace eng
