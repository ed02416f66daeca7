#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Animation.h"

#include <string>
#include <unordered_map>

namespace eng {

// Animations by name.
class AnimationCache {
public:
    static AnimationCache& getInstance();

    // Replaces an animation of the same name; null is ignored.
    void addAnimation(Animation* animation, const std::string& name);
    // Null when absent.
    [[nodiscard]] Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations();

private:
    AnimationCache() = default;

    std::unordered_map<std::string, RefPtr<Animation>> m_animations;
};

}  // namespace eng
