#pragma once

#include "common/SceneLifetime.h"

#include "engine/ui/ImageView.h"

#include <functional>

struct DTrap;
struct MirelState;

namespace eng {
class Menu;
class MenuItem;
class Ref;
}  // namespace eng

// One row of the item screen: the item's picture, name, description, price, duration and
// owned count, with a buy and a use button. An item the heroine has not reached yet is a
// black silhouette with "???" and no buttons.
class TrapListItem : public eng::ui::ImageView {
public:
    using Callback = std::function<void(eng::Ref*)>;

    static constexpr int TAG_FRAME = 1;
    static constexpr int TAG_PICTURE = 2;
    static constexpr int TAG_OPEN = 3;
    static constexpr int TAG_NAME = 4;
    static constexpr int TAG_DETAIL = 5;
    static constexpr int TAG_OWNED = 6;
    static constexpr int TAG_PRICE = 7;
    static constexpr int TAG_DURATION = 8;
    static constexpr int TAG_MENU = 9;
    static constexpr int TAG_BUY = 10;
    static constexpr int TAG_USE = 11;
    static constexpr int TAG_SET_MARKER = 12;

    // None for a missing trap or a failed build. The callbacks run with the tapped button
    // before the row acts on it.
    static TrapListItem* createWithTrap(const DTrap* trap, Callback buyCallback, Callback useCallback);

    // Offered once the game has been cleared, or from the item's level on.
    [[nodiscard]] static bool isUnlocked(const DTrap& trap, const MirelState& girl);

    // Owned count, the set-trap marker and the buttons, from the save data.
    void validate();
    // Not bought with points (price 0).
    [[nodiscard]] bool isPurchaseItem() const;
    [[nodiscard]] const DTrap* getTrap() const { return trap; }
    [[nodiscard]] bool isUnavoidable() const { return unavoidable; }

    virtual void openNothingDialog();
    virtual void dispatchItemUse();
    virtual void setBuyEnabled(bool enabled);
    virtual void setUseEnabled(bool enabled);
    [[nodiscard]] virtual bool isBuyEnabled() const;
    [[nodiscard]] virtual bool isUseEnabled() const;
    virtual void setUnavoidable(bool value);

    // Greys the whole row out and switches its buttons with it.
    void setEnabled(bool enabled) override;

    void onTapBuy(eng::Ref* sender);
    void onTapUse(eng::Ref* sender);

protected:
    friend class eng::Factory;
    TrapListItem() = default;
    bool initWithTrap(const DTrap* trap, Callback buyCallback, Callback useCallback);

private:
    [[nodiscard]] eng::Menu* buttons() const;
    [[nodiscard]] eng::MenuItem* button(int tag) const;
    // The question first; "はい" hands the item over.
    void askThenUse(const char* question);

    const DTrap* trap = nullptr;
    bool unavoidable = false;
    Callback buyCallback;
    Callback useCallback;
    mirel::scene::SceneLifetime lifetime;
};
