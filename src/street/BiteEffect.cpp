/*
 * Picks one of eff1.png to eff3.png at random for each mark, loading the sheet first because the
 * picture is looked up by its frame name.
 */
#include "street/BiteEffect.h"

#include "common/NodeHelpers.h"
#include "street/ActorSheets.h"
#include "street/StreetRandom.h"

namespace {
constexpr const char* kSheet = "img/effect/eff.plist";
constexpr const char* kMark = "eff%d.png";
constexpr int kMarks = 3;
}  // namespace

eng::Sprite* BiteEffect::addSprite(eng::Node* target) {
    loadSheetOnce(kSheet);
    return CreateSpriteFrame(target, TAG_MARK, formatName(kMark, randomInt(1, kMarks)), position,
                             eng::Vec2::ANCHOR_MIDDLE, 1.f);
}
