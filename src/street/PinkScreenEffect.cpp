/*
 * Runs a full-screen picture as a timed action. init builds a transparent layer with the picture
 * on it, startWithTarget hangs the layer on the target and lets it run its own fades, and stop
 * takes it away. update stays empty because the layer animates itself.
 */
#include "street/PinkScreenEffect.h"

#include "common/MaskLayer.h"
#include "common/NodeHelpers.h"
#include "home/HomeEvents.h"

#include "engine/action/ActionInterval.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace {
// Fade in, hold and fade out take 0.8 + 0.4 + 1.0 = 2.2 seconds, the same as DURATION, so the
// picture has just faded when the action ends.
constexpr float kFadeInSeconds = 0.8f;
constexpr float kHoldSeconds = 0.4f;
constexpr float kFadeOutSeconds = 1.0f;
constexpr float kTailSeconds = 0.2f;
constexpr float kPictureScale = 4.f;
constexpr int kOnTop = 0x7fffffff;
}  // namespace

PinkScreenEffect* PinkScreenEffect::create() {
    return eng::create<PinkScreenEffect>();
}

bool PinkScreenEffect::init() {
    if (!initWithDuration(DURATION)) return false;
    layer = MaskLayer::create();
    if (!layer) return false;
    layer->setCascadeOpacityEnabled(true);
    layer->setOpacity(0);
    CreateSpriteFrame(layer.get(), 0, "eff_powder.png", {0, 0}, eng::Vec2::ANCHOR_BOTTOM_LEFT, kPictureScale);
    return true;
}

PinkScreenEffect* PinkScreenEffect::clone() const {
    return create();
}

void PinkScreenEffect::startWithTarget(eng::Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target || !layer) return;
    layer->runAction(
        eng::Sequence::create(eng::FadeIn::create(kFadeInSeconds), eng::DelayTime::create(kHoldSeconds),
                              eng::FadeOut::create(kFadeOutSeconds), eng::DelayTime::create(kTailSeconds)));
    target->addChild(layer.get(), kOnTop);
}

void PinkScreenEffect::update(float) {}

void PinkScreenEffect::stop() {
    // Read before ActionInterval::stop() runs. An action stopped without ever getting a target
    // sends no event.
    const bool started = m_target != nullptr;
    if (layer && layer->getParent()) layer->removeFromParentAndCleanup(true);
    layer = nullptr;
    ActionInterval::stop();
    // The tutorial waits for this before it goes on.
    if (started)
        eng::Director::getInstance().getEventDispatcher()->dispatchCustomEvent(mirel::event::ITEM_USE_CLOSE);
}
