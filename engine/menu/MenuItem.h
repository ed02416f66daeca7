#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace eng {

// Something a menu can activate: enabled or not, selected while a finger rests on it, and a
// callback (given the item) when a tap on it completes.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    static MenuItem* create();
    static MenuItem* create(Callback callback);

    bool init() override;
    bool initWithCallback(Callback callback);

    // Runs the callback when enabled.
    virtual void activate();
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    [[nodiscard]] bool isSelected() const { return m_selected; }
    void setCallback(Callback callback) { m_callback = std::move(callback); }

    // The area that takes touches, in the parent's space.
    [[nodiscard]] virtual Rect rect() const { return getBoundingBox(); }

protected:
    friend class Factory;
    MenuItem() = default;

private:
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

}  // namespace eng
