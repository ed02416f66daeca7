#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

#include <vector>

namespace eng {

class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

// A container of menu items with one touch listener: a touch that begins on an enabled,
// visible item of an enabled, visible menu is claimed (and swallowed); the item is shown
// selected while the finger is on it and activated when the finger lifts inside it. Inside a
// scroll view the touch is shared with it, and a drag gives the tap up. A cancelled touch, or
// one still down when the menu is disabled, hidden or removed, activates nothing, and the menu
// takes the next touch.
class Menu : public Layer {
public:
    static Menu* create();
    template <typename... Rest>
    static Menu* create(MenuItem* item, Rest*... rest) {
        return createWithArray({item, rest...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);

    ~Menu() override;
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    // Disabling gives up a touch being tracked: its end activates nothing.
    void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    // The item under a touch now being tracked; null when none.
    [[nodiscard]] MenuItem* getSelectedItem() const { return m_selectedItem.get(); }

    void onEnter() override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

protected:
    friend class Factory;
    Menu();

private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    [[nodiscard]] MenuItem* itemForTouch(const Touch* touch) const;
    void dropSelection();
    [[nodiscard]] bool isShown() const;

    bool m_enabled = true;
    RefPtr<EventListenerTouchOneByOne> m_listener;
    RefPtr<MenuItem> m_selectedItem;
    bool m_tracking = false;
    const Touch* m_touch = nullptr;  // the one tracked; compared, never followed
    bool m_shared = false;           // inside a scroll view
    bool m_gaveUp = false;           // the shared touch became a drag
};

}  // namespace eng
