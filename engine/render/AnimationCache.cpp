/*
 * Keeps animations in a map by name, holding a reference to each until it is replaced or removed.
 */
#include "engine/render/AnimationCache.h"

namespace eng {

AnimationCache& AnimationCache::getInstance() {
    static AnimationCache instance;
    return instance;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (animation != nullptr) m_animations[name] = animation;
}

// Hands out the stored object, not a copy, so a change such as setLoops shows for other users of
// that name.
Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = m_animations.find(name);
    return it != m_animations.end() ? it->second.get() : nullptr;
}

void AnimationCache::removeAnimation(const std::string& name) {
    m_animations.erase(name);
}

void AnimationCache::removeAllAnimations() {
    m_animations.clear();
}

}  // namespace eng
