#pragma once

#include "engine/base/RefPtr.h"
#include "engine/ui/ScrollView.h"

#include <sys/types.h>

#include <vector>

namespace eng::ui {

// A scroll view that lines its items up, top to bottom (vertical) or left to right
// (horizontal), with a margin between neighbours, each placed across the list by the gravity.
// The inner container is sized to the items; the layout is redone on every change, and
// doLayout redoes it after an item changed its own size.
class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

    static ListView* create();
    bool init() override;

    void pushBackCustomItem(Widget* item);
    // An index past the end appends.
    void insertCustomItem(Widget* item, ssize_t index);
    void removeItem(ssize_t index);
    void removeLastItem();
    void removeAllItems();

    // Null when out of range.
    [[nodiscard]] Widget* getItem(ssize_t index) const;
    [[nodiscard]] std::vector<Widget*> getItems() const;
    // -1 when the widget is not an item of this list.
    [[nodiscard]] ssize_t getIndex(const Widget* item) const;
    // The item whose box holds the point (in the list's own space, as the view shows it);
    // null when none does.
    [[nodiscard]] Widget* getItemAt(const Vec2& point) const;

    void setGravity(Gravity gravity);
    [[nodiscard]] Gravity getGravity() const { return m_gravity; }
    void setItemsMargin(float margin);
    [[nodiscard]] float getItemsMargin() const { return m_margin; }
    void setDirection(Direction direction) override;

    void doLayout();

    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void setContentSize(const Size& size) override;

protected:
    friend class eng::Factory;
    ListView() = default;

private:
    // Forgets items taken out of the inner container behind the list's back.
    void prune() const;

    // In list order; held, so an item removed from its parent directly is never a dangling pointer.
    mutable std::vector<RefPtr<Widget>> m_items;
    Gravity m_gravity = Gravity::CENTER_HORIZONTAL;
    float m_margin = 0;
};

}  // namespace eng::ui
