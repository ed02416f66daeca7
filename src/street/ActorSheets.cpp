/*
 * Fills the shared frame and animation caches on demand. A sheet has to be loaded before
 * animations are built from it, since frames are looked up by name in the cache.
 */
#include "street/ActorSheets.h"

#include "engine/base/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"

#include <cstdio>

bool loadSheetOnce(const std::string& plist) {
    auto& frames = eng::SpriteFrameCache::getInstance();
    // False covers both a sheet that was already loaded and one that failed to load; in neither
    // case should the caller build animations.
    if (frames.isSpriteFramesWithFileLoaded(plist)) return false;
    // A missing or damaged sheet is logged by the cache.
    return frames.addSpriteFramesWithFile(plist);
}

void cacheAnimation(const std::string& name, const std::vector<std::string>& frameNames, float delay,
                    unsigned loops) {
    auto& animations = eng::AnimationCache::getInstance();
    if (animations.getAnimation(name)) return;
    std::vector<eng::SpriteFrame*> frames;
    for (const std::string& frameName : frameNames) {
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName))
            frames.push_back(frame);
    }
    if (frames.empty()) {
        eng::logWarning("animation %s has none of its frames", name.c_str());
        return;
    }
    animations.addAnimation(eng::Animation::createWithSpriteFrames(frames, delay, loops), name);
}

std::string formatName(const char* format, int id) {
    char name[96];
    // Output beyond 95 characters is cut off, because the last byte holds the terminator.
    std::snprintf(name, sizeof name, format, id);
    return name;
}
