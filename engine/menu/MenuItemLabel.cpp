/*
 * Wraps one child node as a menu item that takes its size from that node. A press records the
 * current scale and enlarges it, and release or activation puts the recorded scale back. Disabling
 * likewise saves the colour that enabling restores.
 */
#include "engine/menu/MenuItemLabel.h"

#include "engine/text/Label.h"

namespace eng {

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    return eng::createWith<MenuItemLabel>(
        [&](MenuItemLabel& item) { return item.initWithLabel(label, std::move(callback)); });
}

MenuItemLabel* MenuItemLabel::create(Node* label) {
    return create(label, nullptr);
}

bool MenuItemLabel::initWithLabel(Node* label, Callback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (m_label) removeChild(m_label, true);
    m_label = label;
    if (!label) {
        setContentSize(Size::ZERO);
        return;
    }
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(0, 0);
    addChild(label);
    setContentSize(label->getContentSize());
}

void MenuItemLabel::setString(const std::string& text) {
    // Any other kind of node, or none, fails the cast and the call does nothing.
    if (auto* label = dynamic_cast<Label*>(m_label)) {
        label->setString(text);
        setContentSize(label->getContentSize());
    }
}

void MenuItemLabel::activate() {
    if (!isEnabled()) return;
    setScale(m_restScaleX, m_restScaleY);
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    // A second call while pressed would record the enlarged scale as the rest scale: 1 would
    // become 1.1, then 1.21.
    if (!isEnabled() || isSelected()) return;
    MenuItem::selected();
    m_restScaleX = getScaleX();
    m_restScaleY = getScaleY();
    setScale(m_restScaleX * kPressedZoom, m_restScaleY * kPressedZoom);
}

void MenuItemLabel::unselected() {
    // The enabled flag is not checked, so an item disabled in mid-press still shrinks back.
    if (!isSelected()) return;
    MenuItem::unselected();
    setScale(m_restScaleX, m_restScaleY);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Disabling twice would otherwise save the disabled colour as the one to restore.
    if (enabled == isEnabled()) return;
    if (enabled) {
        setColor(m_enabledColor);
    } else {
        m_enabledColor = getColor();
        setColor(m_disabledColor);
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace eng
