#include "street/BloodEffect.h"

#include "common/NodeHelpers.h"
#include "street/StreetRandom.h"
#include "engine/action/ActionInterval.h"

#include <new>

namespace {
constexpr float kStartScale = 2.f;
constexpr float kEndScale = 4.f;
constexpr float kSwellSeconds = 0.17f;
constexpr float kHoldSeconds = 0.17f;
constexpr float kFadeSeconds = 0.34f;
const eng::Vec2 kSplashAnchor{0.6f, 0.5f};
}  // namespace

BloodEffect* BloodEffect::createWithPosition(const eng::Vec2& position) {
    return setUp(new (std::nothrow) BloodEffect(), position, DURATION);
}

BloodEffect* BloodEffect::clone() const {
    return createWithPosition(position);
}

void BloodEffect::startWithTarget(eng::Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    sprite = CreateSprite(target, TAG_SPLASH, position, eng::Vec2::ANCHOR_MIDDLE, kStartScale);
    if (!sprite) return;
    CreateSpriteFrame(sprite.get(), 0, "blood.png", {0, 0}, kSplashAnchor, 1.f);
    sprite->setCascadeOpacityEnabled(true);
    sprite->setRotation(static_cast<float>(randomInt(0, 360)));
    sprite->runAction(eng::Sequence::create(eng::ScaleTo::create(kSwellSeconds, kEndScale),
                                            eng::DelayTime::create(kHoldSeconds),
                                            eng::FadeTo::create(kFadeSeconds, 0), nullptr));
}
