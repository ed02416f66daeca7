#include "street/BiteEffect.h"

#include "common/NodeHelpers.h"
#include "street/ActorSheets.h"
#include "street/StreetRandom.h"

#include <new>

namespace {
constexpr const char* kSheet = "img/effect/eff.plist";
constexpr const char* kMark = "eff%d.png";
constexpr int kMarks = 3;
}  // namespace

BiteEffect* BiteEffect::createWithPosition(const eng::Vec2& position) {
    auto* effect = new (std::nothrow) BiteEffect();
    if (!effect || !effect->initWithDuration(DURATION)) {
        delete effect;
        return nullptr;
    }
    effect->position = position;
    effect->autorelease();
    return effect;
}

BiteEffect* BiteEffect::clone() const {
    return createWithPosition(position);
}

void BiteEffect::startWithTarget(eng::Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    loadSheetOnce(kSheet);
    sprite = CreateSpriteFrame(target, TAG_MARK, formatName(kMark, randomInt(1, kMarks)), position,
                               eng::Vec2::ANCHOR_MIDDLE, 1.f);
}

void BiteEffect::update(float) {}

void BiteEffect::stop() {
    if (sprite && sprite->getParent()) sprite->removeFromParentAndCleanup(true);
    sprite = nullptr;
    ActionInterval::stop();
}
