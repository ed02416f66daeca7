/*
 * Builds one row of the looks book by laying a caption, the girl's picture, her name and a
 * description over a window image, each under its own tag.
 */
#include "home/sub/BookGirlItem.h"

#include "common/NodeHelpers.h"
#include "data/DMirel.h"
#include "street/Mirel.h"

BookGirlItem* BookGirlItem::create(const DMirel* look) {
    // Checked here because the lambda below dereferences the pointer.
    if (!look) return nullptr;
    return eng::createWith<BookGirlItem>([&](BookGirlItem& row) { return row.initWithLook(*look); });
}

// Fails only when the window image cannot be loaded; the children's results are not checked.
bool BookGirlItem::initWithLook(const DMirel& look) {
    if (!ImageView::init("labo_wind1.png", TextureResType::PLIST)) return false;
    const eng::Size size = getContentSize();
    CreateSpriteFrame(this, TAG_CAPTION, "labo_cmd01.png", {512, 64}, eng::Vec2::ANCHOR_BOTTOM_LEFT);
    CreateSpriteFrame(this, TAG_PICTURE, Mirel::getGirlStopPath(look.look), {256, 64},
                      eng::Vec2::ANCHOR_MIDDLE_BOTTOM, 2.0f);
    CreateLabelWithDefaultTTF(this, TAG_NAME, {size.width * 0.5f, 544}, eng::Vec2::ANCHOR_MIDDLE, 64,
                              eng::Color4B::BLACK, look.name);
    CreateLabelWithDefaultTTF(this, TAG_DETAIL, {816, 304}, eng::Vec2::ANCHOR_MIDDLE, 40, eng::Color4B::BLACK,
                              look.detail, 496);
    return true;
}
