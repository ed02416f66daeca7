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
    auto* effect = new (std::nothrow) BloodEffect();
    if (!effect || !effect->initWithDuration(DURATION)) {
        delete effect;
        return nullptr;
    }
    effect->position = position;
    effect->autorelease();
    return effect;
}

BloodEffect* BloodEffect::clone() const {
    return createWithPosition(position);
}

void BloodEffect::startWithTarget(eng::Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    container = CreateSprite(target, TAG_SPLASH, position, eng::Vec2::ANCHOR_MIDDLE, kStartScale);
    if (!container) return;
    CreateSpriteFrame(container.get(), 0, "blood.png", {0, 0}, kSplashAnchor, 1.f);
    container->setCascadeOpacityEnabled(true);
    container->setRotation(static_cast<float>(randomInt(0, 360)));
    container->runAction(eng::Sequence::create(eng::ScaleTo::create(kSwellSeconds, kEndScale),
                                               eng::DelayTime::create(kHoldSeconds),
                                               eng::FadeTo::create(kFadeSeconds, 0), nullptr));
}

void BloodEffect::update(float) {}

void BloodEffect::stop() {
    if (container && container->getParent()) container->removeFromParentAndCleanup(true);
    container = nullptr;
    ActionInterval::stop();
}
