#pragma once

#include "engine/menu/MenuItemToggle.h"

#include <functional>

// An off/on switch: index 0 shows "cmn_btn_off.png", index 1 "cmn_btn_on.png". A tap moves
// to the other picture and then runs the callback with the switch.
class MenuItemToggleOnOff : public eng::MenuItemToggle {
public:
    static constexpr unsigned OFF = 0;
    static constexpr unsigned ON = 1;

    // Starts off; none when a picture is missing.
    static MenuItemToggleOnOff* createWithCallback(Callback callback);

    virtual void onToggleCallback(eng::Ref* sender);

protected:
    friend class eng::Factory;
    MenuItemToggleOnOff() = default;
    bool initWithOnOff(Callback callback);

private:
    Callback callback;
};
