/*
 * Stacks up to three child pictures at the item's origin and shows at most one, picked from the
 * enabled and selected flags. Replacing a picture or changing a flag stores the new value first
 * and then picks again.
 */
#include "engine/menu/MenuItemSprite.h"

namespace eng {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    return eng::createWith<MenuItemSprite>([&](MenuItemSprite& item) {
        return item.initWithNormalSprite(normal, selected, disabled, std::move(callback));
    });
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replace(Node*& slot, Node* image) {
    // The parent may hold the last reference to the picture, so removing it only to add it back
    // could free it.
    if (image == slot) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(0, 0);
        addChild(image);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replace(m_normal, image);
    // Runs even when the picture is unchanged, so passing the same node again picks up its new
    // size.
    setContentSize(image ? image->getContentSize() : Size::ZERO);
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replace(m_selectedImage, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replace(m_disabled, image);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = m_normal;
    // Disabled wins over selected: without a disabled picture, a disabled item shows the normal
    // one even while pressed.
    if (!isEnabled() && m_disabled) {
        shown = m_disabled;
    } else if (isEnabled() && isSelected() && m_selectedImage) {
        shown = m_selectedImage;
    }
    for (Node* image : {m_normal, m_selectedImage, m_disabled}) {
        if (image) image->setVisible(image == shown);
    }
}

// The size is read from the picture at each call, not from the item: if a 100 by 40 picture is
// trimmed to 80 by 40, the box is 80 wide before the item's transform is applied.
Rect MenuItemSprite::rect() const {
    if (!m_normal) return getBoundingBox();
    const Size& size = m_normal->getContentSize();
    return getNodeToParentTransform().applyToRect(Rect(0, 0, size.width, size.height));
}

}  // namespace eng
