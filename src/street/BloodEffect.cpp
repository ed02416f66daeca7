/*
 * Puts a blood picture under a splash sprite and runs swelling, holding and fading on that parent,
 * so the picture follows.
 */
#include "street/BloodEffect.h"

#include "common/NodeHelpers.h"
#include "street/StreetRandom.h"

#include "engine/action/ActionInterval.h"

namespace {
constexpr float kStartScale = 2.f;
constexpr float kEndScale = 4.f;
// The three times add up to DURATION, 0.17 + 0.17 + 0.34 = 0.68; change them together.
constexpr float kSwellSeconds = 0.17f;
constexpr float kHoldSeconds = 0.17f;
constexpr float kFadeSeconds = 0.34f;
const eng::Vec2 kSplashAnchor{0.6f, 0.5f};
}  // namespace

eng::Sprite* BloodEffect::addSprite(eng::Node* target) {
    eng::Sprite* splash = CreateSprite(target, TAG_SPLASH, position, eng::Vec2::ANCHOR_MIDDLE, kStartScale);
    if (!splash) return nullptr;
    CreateSpriteFrame(splash, 0, "blood.png", {0, 0}, kSplashAnchor, 1.f);
    // The fade runs on the parent, so its opacity has to reach the picture.
    splash->setCascadeOpacityEnabled(true);
    splash->setRotation(static_cast<float>(randomInt(0, 360)));
    splash->runAction(eng::Sequence::create(eng::ScaleTo::create(kSwellSeconds, kEndScale),
                                            eng::DelayTime::create(kHoldSeconds),
                                            eng::FadeTo::create(kFadeSeconds, 0)));
    return splash;
}
