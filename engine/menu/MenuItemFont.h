#pragma once

#include "engine/menu/MenuItemLabel.h"

#include <string>

namespace eng {

// A text item in the menu font (a TrueType file and size shared by all such items).
class MenuItemFont : public MenuItemLabel {
public:
    static MenuItemFont* create(const std::string& text, Callback callback = nullptr);

    static void setFontName(const std::string& fontFile);
    [[nodiscard]] static const std::string& getFontName();
    static void setFontSize(float size);
    [[nodiscard]] static float getFontSize();

protected:
    friend class Factory;
    MenuItemFont() = default;
};

}  // namespace eng
