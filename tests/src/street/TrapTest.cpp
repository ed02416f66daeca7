/*
 * Checks which picture name ZTrap gives for an item id and which sprite sheet is loaded with it,
 * then how a created trap is attached, placed and measured. The id tests call the static
 * getTrapPath and look into the shared SpriteFrameCache afterwards; the last test feeds such a
 * name to a real trap.
 */
#include "StreetFixture.h"
#include "street/ZTrap.h"

namespace {

using TrapTest = test::StreetFixture;

TEST_F(TrapTest, EveryItemIdHasItsPictureWithItsSheetLoaded) {
    struct Case {
        int id;
        const char* frame;
        const char* sheet;
    };
    // Ids 1 and 9 need a leading zero in the name and 19 does not; the negative ids have names of
    // their own.
    for (const Case c :
         {Case{1, "item_01.png", "img/item/item_01.plist"}, Case{9, "item_09.png", "img/item/item_09.plist"},
          Case{19, "item_19.png", "img/item/item_19.plist"},
          Case{-1, "item_powder.png", "img/item/powder.plist"},
          Case{-2, "item_hoihoi.png", "img/item/hoihoi.plist"},
          Case{-4, "item_zombiepoint.png", "img/item/zombiepoint.plist"}}) {
        SCOPED_TRACE("id " + std::to_string(c.id));
        EXPECT_EQ(ZTrap::getTrapPath(c.id), c.frame);
        EXPECT_TRUE(eng::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(c.sheet));
        EXPECT_NE(eng::SpriteFrameCache::getInstance().getSpriteFrameByName(c.frame), nullptr);
    }
}

TEST_F(TrapTest, IdsWithoutAPictureGiveAnEmptyNameAndLoadNothing) {
    // 0 and 20 lie just outside 1 to 19, while -3 and -5 lie next to negative ids that do have
    // pictures.
    for (int id : {0, 20, -3, -5, 100}) {
        SCOPED_TRACE("id " + std::to_string(id));
        EXPECT_EQ(ZTrap::getTrapPath(id), "");
    }
    // These are the sheet names the numbering pattern would give for ids 20 and 0.
    EXPECT_FALSE(eng::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("img/item/item_20.plist"));
    EXPECT_FALSE(eng::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("img/item/item_00.plist"));
    EXPECT_TRUE(loggedNothingMissing());
}

TEST_F(TrapTest, ATrapSitsOnItsParentAndAnswersItsPicturesBox) {
    ZTrap* trap = ZTrap::create(layer(), 0x31000005, {224, 32});
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(layer()->getChildByTag(0x31000005), trap);
    EXPECT_EQ(trap->getPosition(), eng::Vec2(224, 32));
    trap->setSpriteFrame(ZTrap::getTrapPath(3));
    EXPECT_TRUE(shows(trap->getSprite(), "item_03.png"));
    const eng::Rect box = trap->getBoundingBox();
    EXPECT_EQ(box, trap->getSprite()->getBoundingBox());
    EXPECT_GT(box.size.width, 0.f);
    // The point is relative to the trap, not to the layer where the trap sits at (224, 32).
    EXPECT_TRUE(box.containsPoint({0, 1})) << "it stands on its position";
}

}  // namespace
