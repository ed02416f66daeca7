/*
 * Turns the progress of a timed action into frame changes on a sprite. create() works out the
 * length from the animation, startWithTarget() clears the state of an earlier run and may remember
 * the sprite's frame, update() picks a frame from t, and stop() puts the remembered frame back.
 */
#include "engine/render/Animate.h"

#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

Animate* Animate::create(Animation* animation) {
    if (animation == nullptr) return nullptr;
    return eng::createWith<Animate>([&](Animate& animate) {
        // getDuration() covers one loop: 4 frames of 0.1 s give 0.4 s, and 3 loops make 1.2 s.
        const double duration = static_cast<double>(animation->getDuration()) * animation->getLoops();
        animate.initWithDuration(static_cast<float>(duration));
        animate.m_animation = animation;
        return true;
    });
}

Animate* Animate::clone() const {
    // The animation is copied too, so changing one action's animation leaves the other's alone.
    return create(m_animation->clone());
}

Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames;
    const auto& source = m_animation->getFrames();
    for (auto it = source.rbegin(); it != source.rend(); ++it) frames.push_back(it->get());
    Animation* backwards =
        Animation::createWithSpriteFrames(frames, m_animation->getDelayPerUnit(), m_animation->getLoops());
    backwards->setRestoreOriginalFrame(m_animation->getRestoreOriginalFrame());
    return create(backwards);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update sets a frame even on a replay.
    m_currentFrame = -1;
    m_originalFrame.reset();
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (sprite != nullptr && m_animation->getRestoreOriginalFrame())
        m_originalFrame = sprite->getSpriteFrame();
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (sprite != nullptr && m_animation->getRestoreOriginalFrame() && m_originalFrame) {
        sprite->setSpriteFrame(m_originalFrame.get());
    }
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    const auto& frames = m_animation->getFrames();
    if (sprite == nullptr || frames.empty()) return;
    const size_t count = frames.size();
    // In double: a loop count near 2^31 would leave a float no room for the frame position.
    // The small nudge lets a step that lands exactly on a frame change (0.1 s frames stepped
    // by 0.1 s) show the new frame despite rounding in t.
    const double units = static_cast<double>(t) * static_cast<double>(count) * m_animation->getLoops() + 1e-4;
    // With 4 frames and 2 loops, t = 0.625 gives 5.0001 units, floored to 5, and 5 mod 4 is frame
    // 1. At t = 1 the units reach 8, which would wrap to frame 0, so the end is held on the last
    // frame.
    size_t index = count - 1;
    if (t < 1.f)
        index = static_cast<size_t>(std::fmod(std::floor(std::max(0.0, units)), static_cast<double>(count)));
    if (static_cast<int>(index) != m_currentFrame) {
        sprite->setSpriteFrame(frames[index].get());
        m_currentFrame = static_cast<int>(index);
    }
}

}  // namespace eng
