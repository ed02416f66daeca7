#pragma once

#include "engine/menu/MenuItem.h"

#include <string>

namespace eng {

// An item showing a node (usually a label, but any node will do) that swells a little while
// pressed and greys out when disabled.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, Callback callback);
    static MenuItemLabel* create(Node* label);

    bool initWithLabel(Node* label, Callback callback);

    // The node is placed with its bottom-left corner at the item's origin; the item takes its size.
    void setLabel(Node* label);
    [[nodiscard]] Node* getLabel() const { return m_label; }
    // Sets the text when the content is a label.
    void setString(const std::string& text);
    void setDisabledColor(const Color3B& color) { m_disabledColor = color; }
    [[nodiscard]] const Color3B& getDisabledColor() const { return m_disabledColor; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    friend class Factory;
    MenuItemLabel() = default;

private:
    static constexpr float kPressedZoom = 1.1f;

    Node* m_label = nullptr;  // a child
    Color3B m_disabledColor = Color3B(126, 126, 126);
    Color3B m_enabledColor = Color3B::WHITE;
    float m_restScaleX = 1.f;
    float m_restScaleY = 1.f;
};

}  // namespace eng
