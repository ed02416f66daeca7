/*
 * Builds a node that shows its picture through one child sprite, and turns item ids into frame
 * names. The two halves meet in the caller, which passes the name from getTrapPath() to
 * setSpriteFrame().
 */
#include "street/ZTrap.h"

#include "common/NodeHelpers.h"
#include "data/DTrap.h"
#include "street/ActorSheets.h"

#include "engine/render/Sprite.h"

namespace {

constexpr int kFirstTrap = 1;
constexpr int kLastTrap = 19;

struct ItemPicture {
    std::string sheet;
    std::string frame;
};

// The sheet and frame of an item; empty names for an id without a picture.
ItemPicture pictureOf(int id) {
    // Trap ids follow a two-digit pattern: 7 gives item_07.plist and item_07.png.
    if (id >= kFirstTrap && id <= kLastTrap)
        return {formatName("img/item/item_%02d.plist", id), formatName("item_%02d.png", id)};
    switch (id) {
        case ITEM_POWDER:
            return {"img/item/powder.plist", "item_powder.png"};
        case ITEM_HOIHOI:
            return {"img/item/hoihoi.plist", "item_hoihoi.png"};
        case ITEM_POINTS:
            return {"img/item/zombiepoint.plist", "item_zombiepoint.png"};
        default:
            return {};
    }
}

}  // namespace

ZTrap* ZTrap::create(eng::Node* parent, int tag, const eng::Vec2& position) {
    ZTrap* trap = eng::create<ZTrap>();
    if (!trap) return nullptr;
    trap->setTag(tag);
    trap->setPosition(position);
    if (parent) parent->addChild(trap);
    return trap;
}

bool ZTrap::init() {
    if (!Node::init()) return false;
    // Node and sprite both hang from the bottom centre, so the position is the point where the
    // trap touches the ground.
    setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE_BOTTOM);
    sprite = CreateSprite(this, TAG_SPRITE, {0, 0}, eng::Vec2::ANCHOR_MIDDLE_BOTTOM, 1.f);
    return true;
}

void ZTrap::setSpriteFrame(const std::string& frameName) {
    if (sprite) sprite->setSpriteFrame(frameName);
}

eng::Rect ZTrap::getBoundingBox() const {
    return sprite ? sprite->getBoundingBox() : Node::getBoundingBox();
}

std::string ZTrap::getTrapPath(int id) {
    const ItemPicture picture = pictureOf(id);
    // The sheet is loaded before the name is returned, so the caller can look the frame up at
    // once.
    if (!picture.sheet.empty()) loadSheetOnce(picture.sheet);
    return picture.frame;
}
