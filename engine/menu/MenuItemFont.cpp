/*
 * Makes text menu items from one font file and size shared by the whole program; each item reads
 * them when it is created, so later changes reach new items only.
 */
#include "engine/menu/MenuItemFont.h"

#include "engine/text/Label.h"

namespace eng {

namespace {

struct MenuFont {
    std::string file;  // empty: the labels' default font
    float size = 32;
};

// A function-local static is built on first use, so the setters work even while other files'
// statics initialise.
MenuFont& menuFont() {
    static MenuFont font;
    return font;
}

}  // namespace

MenuItemFont* MenuItemFont::create(const std::string& text, Callback callback) {
    const MenuFont& font = menuFont();
    Label* label =
        Label::createWithTTF(text, font.file.empty() ? Label::getDefaultFontFile() : font.file, font.size);
    if (!label) return nullptr;
    return eng::createWith<MenuItemFont>(
        [&](MenuItemFont& item) { return item.initWithLabel(label, std::move(callback)); });
}

void MenuItemFont::setFontName(const std::string& fontFile) {
    menuFont().file = fontFile;
}

const std::string& MenuItemFont::getFontName() {
    return menuFont().file.empty() ? Label::getDefaultFontFile() : menuFont().file;
}

void MenuItemFont::setFontSize(float size) {
    // Zero and negative sizes are ignored, and the last size stays.
    if (size > 0) menuFont().size = size;
}

float MenuItemFont::getFontSize() {
    return menuFont().size;
}

}  // namespace eng
