#pragma once

#include "engine/menu/MenuItem.h"
#include "engine/ui/Widget.h"

// One row of the settings window: a caption picture and an off/on switch.
class ConfigItem : public eng::ui::Widget {
public:
    static constexpr int TAG_CAPTION = 0;
    static constexpr int TAG_MENU = 1;
    static constexpr int TAG_TOGGLE = 2;

    // The switch starts at `initialIndex` (0 off, 1 on) and runs `callback` with itself when
    // tapped. None when a picture is missing.
    static ConfigItem* createWithCallback(const char* captionFrame, eng::MenuItem::Callback callback,
                                          unsigned initialIndex);

protected:
    friend class eng::Factory;
    ConfigItem() = default;
    bool initWithCallback(const char* captionFrame, eng::MenuItem::Callback callback, unsigned initialIndex);
};
