#pragma once

#include "engine/menu/MenuItem.h"

namespace eng {

// An item with up to three pictures: normal, selected (while pressed) and disabled. A missing
// selected or disabled picture falls back to the normal one.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);

    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback);

    // Each picture becomes a child, its bottom-left corner at the item's origin; the normal one
    // gives the item its size.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    [[nodiscard]] Node* getNormalImage() const { return m_normal; }
    [[nodiscard]] Node* getSelectedImage() const { return m_selectedImage; }
    [[nodiscard]] Node* getDisabledImage() const { return m_disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    // Follows the normal picture's size, which callers may trim after creation.
    [[nodiscard]] Rect rect() const override;

protected:
    friend class Factory;
    MenuItemSprite() = default;

private:
    void replace(Node*& slot, Node* image);
    void updateImagesVisibility();

    Node* m_normal = nullptr;  // children
    Node* m_selectedImage = nullptr;
    Node* m_disabled = nullptr;
};

}  // namespace eng
