/*
 * Holds a list of frames with their timing; nothing here draws or keeps time, the numbers are read
 * by whoever plays the animation.
 */
#include "engine/render/Animation.h"

#include "engine/render/TextureCache.h"

namespace eng {

Animation* Animation::create() {
    return eng::createWith<Animation>(eng::noInit);
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->m_delayPerUnit = delayPerUnit;
    animation->m_loops = loops;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame != nullptr) m_frames.emplace_back(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& imageFile) {
    Texture2D* texture = TextureCache::getInstance().addImage(imageFile);
    if (texture != nullptr)
        addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())));
}

float Animation::getDuration() const {
    // Null frames were never stored, so they add no time.
    return m_delayPerUnit * static_cast<float>(m_frames.size());
}

Animation* Animation::clone() const {
    Animation* copy = create();
    // Copies the list, not the pictures: both animations share the same SpriteFrame objects, but
    // adding a frame to one leaves the other unchanged.
    copy->m_frames = m_frames;
    copy->m_delayPerUnit = m_delayPerUnit;
    copy->m_loops = m_loops;
    copy->m_restoreOriginalFrame = m_restoreOriginalFrame;
    return copy;
}

}  // namespace eng
