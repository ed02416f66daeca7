/*
 * Walks one actor across the street once: a pause, a turn, the walk, a pause at the target and
 * then the caller's callback. The constructor caches the two animations, and walk() puts the timed
 * steps into a single sequence, so each step waits for the one before it.
 */
#include "street/ZPrimeMinister.h"

#include "street/ActorSheets.h"

#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

#include <vector>

namespace {
constexpr const char* kWalk = "souri_walk1.png";
constexpr const char* kStop = "souri_stop.png";
constexpr float kStartPause = 0.5f;
constexpr float kEndPause = 1.f;
}  // namespace

ZPrimeMinister::ZPrimeMinister() {
    if (!loadSheetOnce(SHEET)) return;
    cacheAnimation(kWalk, {"souri_walk1.png", "souri_walk2.png"}, 0.6f, LOOP_FOREVER);
    cacheAnimation(kStop, {kStop}, 1.f, 1);
}

ZPrimeMinister::~ZPrimeMinister() {
    eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(SHEET);
}

void ZPrimeMinister::playStopAnimation() {
    playAnimation(kStop);
}

void ZPrimeMinister::playWalkAnimation() {
    playAnimation(kWalk);
}

void ZPrimeMinister::walk(const eng::Vec2& target, Call callback) {
    // Distance sets the time, so his speed is the same on short and long walks.
    const float duration = target.distance(getPosition()) * WALK_SECONDS_PER_UNIT;
    stopMove();
    playStopAnimation();
    // The direction is worked out now, but he turns only after the starting pause.
    const bool right = isTowardRight(target);
    std::vector<eng::FiniteTimeAction*> steps{
        eng::DelayTime::create(kStartPause),
        eng::CallFunc::create([this, right] { face(right); }),
        eng::CallFunc::create([this] { playWalkAnimation(); }),
        eng::MoveTo::create(duration, target),
        eng::CallFunc::create([this] { playStopAnimation(); }),
        eng::DelayTime::create(kEndPause),
    };
    // The callback goes last, so it runs after the closing pause; without one the sequence simply
    // ends there.
    if (callback) steps.push_back(eng::CallFunc::create(std::move(callback)));
    runAction(eng::Sequence::create(steps));
}
