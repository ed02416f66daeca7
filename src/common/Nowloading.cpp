/*
 * Keeps one loading screen and moves it in and out of the running scene. show and hide only change
 * showCount; update compares it with seenCount, the value it last handled, and does the visible
 * work on the next frame. Removal therefore takes place inside update and not in the caller of
 * hide.
 */
#include "common/Nowloading.h"

#include "common/NodeHelpers.h"

#include "engine/action/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

#include <climits>
#include <vector>

namespace {

constexpr const char* kFrames[] = {"load01.png", "load02.png", "load03.png", "load04.png", "load05.png"};
constexpr float kFrameDelay = 0.1f;
constexpr float kAnimationBelowCentre = 320.f;
constexpr float kCaptionBelowCentre = 512.f;

// Runs from init, so the frames must be in the sprite-frame cache before the first getInstance.
// Missing frames are skipped and shorten the loop; all five take 0.5 seconds.
void cacheAnimation() {
    auto& animations = eng::AnimationCache::getInstance();
    if (animations.getAnimation(Nowloading::ANIMATION)) return;
    std::vector<eng::SpriteFrame*> frames;
    for (const char* name : kFrames) {
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name))
            frames.push_back(frame);
    }
    // Nothing is cached in this case, and update then shows the screen without movement.
    if (frames.empty()) {
        eng::logWarning("the loading screen has no frames load01.png to load05.png");
        return;
    }
    animations.addAnimation(eng::Animation::createWithSpriteFrames(frames, kFrameDelay, INT_MAX),
                            Nowloading::ANIMATION);
}

}  // namespace

Nowloading* Nowloading::getInstance() {
    if (!instance) {
        instance = create();
        // This reference is not given back here, so the screen survives removal from its scene. If
        // creation failed, the next call tries again.
        if (instance) instance->retain();
    }
    return instance;
}

bool Nowloading::init() {
    if (!MaskLayer::init()) return false;
    showCount = seenCount = 0;
    CreateLayerColor(this, TAG_BACKGROUND, eng::Color4B::WHITE, {0, 0}, eng::Vec2::ANCHOR_BOTTOM_LEFT,
                     eng::Size::ZERO);
    cacheAnimation();
    const eng::Size size = getContentSize();
    CreateSprite(this, TAG_ANIMATION, {size.width / 2, size.height / 2 - kAnimationBelowCentre},
                 eng::Vec2::ANCHOR_MIDDLE_BOTTOM, 1.f);
    CreateSpriteFrame(this, TAG_CAPTION, "Loading.png",
                      {size.width / 2, size.height / 2 - kCaptionBelowCentre},
                      eng::Vec2::ANCHOR_MIDDLE_BOTTOM, 1.f);
    setVisible(false);
    return true;
}

void Nowloading::show() {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    // Set, not incremented, which is why one hide is enough after several shows.
    showCount = 1;
    if (getParent()) {
        removeFromParentAndCleanup(true);
        // The cleanup stopped the animation. The next update must act whatever the count is
        // by then: a hide before it would otherwise match and leave the screen up for good.
        seenCount = INT_MIN;
    }
    if (scene) scene->addChild(this);
    scheduleUpdate();
}

void Nowloading::hide() {
    --showCount;
}

// Trace: show sets 1, and the next update makes the screen visible. hide makes it 0; one update
// records 0 and sets -1, and the following one sees -1 against 0 and removes the screen.
void Nowloading::update(float) {
    if (showCount == seenCount) return;
    seenCount = showCount;
    if (showCount >= 1) {
        setVisible(true);
        eng::Node* sprite = getChildByTag(TAG_ANIMATION);
        eng::Animation* animation = eng::AnimationCache::getInstance().getAnimation(ANIMATION);
        // The running-action test keeps a second animation from being stacked on the first.
        if (sprite && animation && sprite->getNumberOfRunningActions() == 0)
            sprite->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
    } else if (showCount == 0) {
        // One more frame on screen.
        showCount = -1;
    } else {
        // Without cleanup the scheduled update stays, so it is stopped by hand below.
        removeFromParentAndCleanup(false);
        setVisible(false);
        unscheduleUpdate();
    }
}
