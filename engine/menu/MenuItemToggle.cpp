/*
 * Holds a list of menu items and keeps the current one as its child. Activation moves to the next
 * and then runs the toggle's own callback, not the sub-item's. Presses are passed to the current
 * sub-item, and enabling or disabling to the whole list.
 */
#include "engine/menu/MenuItemToggle.h"

namespace eng {

MenuItemToggle* MenuItemToggle::create() {
    // The vector type is spelled out because a bare {} could also match the overload that takes a
    // MenuItem pointer.
    return createWithCallback(nullptr, std::vector<MenuItem*>{});
}

MenuItemToggle* MenuItemToggle::createWithCallback(Callback callback, const std::vector<MenuItem*>& items) {
    return eng::createWith<MenuItemToggle>(
        [&](MenuItemToggle& toggle) { return toggle.initWithCallback(std::move(callback), items); });
}

bool MenuItemToggle::initWithCallback(Callback callback, const std::vector<MenuItem*>& items) {
    if (!MenuItem::initWithCallback(std::move(callback))) return false;
    for (MenuItem* item : items) addSubItem(item);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    m_subItems.emplace_back(item);
    if (m_subItems.size() == 1) setSelectedIndex(0);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return m_selectedIndex < m_subItems.size() ? m_subItems[m_selectedIndex].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= m_subItems.size()) return;
    m_selectedIndex = index;
    MenuItem* item = m_subItems[index].get();
    if (m_shown != item) {
        // No cleanup, because the sub-item may be shown again; the reference in m_subItems keeps
        // it alive meanwhile.
        if (m_shown) removeChild(m_shown, false);
        m_shown = item;
        addChild(item);
    }
    // The toggle takes the sub-item's box, and the sub-item fills it whatever its anchor.
    const Size size(item->getContentSize().width * item->getScaleX(),
                    item->getContentSize().height * item->getScaleY());
    setContentSize(size);
    // A 100 by 40 sub-item at scale 0.5 with anchor (0.5, 0.5) makes the toggle 50 by 20 and sits
    // at (25, 10).
    item->setPosition(item->getAnchorPoint().x * size.width, item->getAnchorPoint().y * size.height);
}

void MenuItemToggle::activate() {
    if (!isEnabled()) return;
    // Wraps round: with three sub-items, index 2 goes back to 0.
    if (!m_subItems.empty()) setSelectedIndex((m_selectedIndex + 1) % m_subItems.size());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

// Reaches the sub-item that is current now, so a press has to end before the index moves for the
// same one to be released.
void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden sub-items are updated too, so each has the right state when its turn comes.
    for (auto& item : m_subItems) item->setEnabled(enabled);
}

}  // namespace eng
