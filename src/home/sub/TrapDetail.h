#pragma once

#include "common/SharedPopup.h"

#include <cstdint>

namespace eng {
class MenuItem;
class Ref;
}  // namespace eng

// The buying window of a trap: its picture, texts and price, a quantity picker bounded by
// what the points balance pays for, and the purchase. One shared window at a time.
class TrapDetail : public SharedPopup<TrapDetail> {
public:
    static constexpr int TAG_WINDOW = 2;
    static constexpr int TAG_FRAME = 3;
    static constexpr int TAG_PICTURE = 4;
    static constexpr int TAG_NAME = 5;
    static constexpr int TAG_DETAIL = 6;
    static constexpr int TAG_OWNED = 7;
    static constexpr int TAG_PRICE = 8;
    static constexpr int TAG_DURATION = 9;
    static constexpr int TAG_QUANTITY = 10;
    static constexpr int TAG_INCREMENT = 11;
    static constexpr int TAG_DECREMENT = 12;
    static constexpr int TAG_OK = 13;
    static constexpr int TAG_CANCEL = 14;
    static constexpr int MAX_QUANTITY = 99;

    // How many a balance pays for, at most 99; 0 when not even one. A trap without a
    // price costs nothing, so any number up to 99 may be taken.
    [[nodiscard]] static int maxQuantity(int32_t balance, int32_t price);

    void setId(int id);
    void setQuantity(int value);
    // The tutorial leaves the window no way out but buying.
    void setUnavoidable(bool unavoidable);

    void onTapIncrement(eng::Ref* sender);
    void onTapDecrement(eng::Ref* sender);
    void onTapOK(eng::Ref* sender);
    void dialogCallback(int button);

    [[nodiscard]] int32_t getTrapId() const { return trapId; }
    [[nodiscard]] int32_t getQuantity() const { return quantity; }

    bool initLayout(eng::Menu* menu) override;
    void closeComplete() override;

protected:
    friend class eng::Factory;
    TrapDetail() = default;

private:
    [[nodiscard]] eng::MenuItem* button(int tag) const;
    void setButtonEnabled(int tag, bool enabled);

    int32_t trapId = 0;
    int32_t quantity = 0;
};
