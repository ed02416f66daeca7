#pragma once

#include "engine/base/RefPtr.h"
#include "engine/menu/MenuItem.h"

#include <vector>

namespace eng {

// An item that steps through sub-items on each tap, showing one at a time; the callback runs
// after the switch, so it reads the new selected index.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* create();
    template <typename... Rest>
    static MenuItemToggle* createWithCallback(Callback callback, MenuItem* item, Rest*... rest) {
        return createWithCallback(std::move(callback), std::vector<MenuItem*>{item, rest...});
    }
    static MenuItemToggle* createWithCallback(Callback callback, const std::vector<MenuItem*>& items);

    bool initWithCallback(Callback callback, const std::vector<MenuItem*>& items);

    void addSubItem(MenuItem* item);
    [[nodiscard]] const std::vector<RefPtr<MenuItem>>& getSubItems() const { return m_subItems; }
    // Out of range: ignored.
    void setSelectedIndex(unsigned index);
    [[nodiscard]] unsigned getSelectedIndex() const { return m_selectedIndex; }
    [[nodiscard]] MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    friend class Factory;
    MenuItemToggle() = default;

private:
    std::vector<RefPtr<MenuItem>> m_subItems;
    unsigned m_selectedIndex = 0;
    MenuItem* m_shown = nullptr;  // the child now on show
};

}  // namespace eng
