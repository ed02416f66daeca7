#pragma once

#include "engine/text/BMFontConfiguration.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rescheck {

// A bitmap font as the game reads it, with the check the game leaves to us: every glyph lies
// on a page the font has, inside the size its common line gives the pages.
class BitmapFontFile {
public:
    // Nothing (and `error` set) when the game would refuse the text. Page names stay relative
    // to the .fnt file.
    [[nodiscard]] static std::optional<BitmapFontFile> parse(const std::string& text, std::string& error);

    [[nodiscard]] const eng::BMFontConfiguration& config() const { return m_config; }
    // One line per glyph that lies outside its page or names a page that does not exist,
    // in code order.
    [[nodiscard]] std::vector<std::string> glyphsOutside() const;

private:
    explicit BitmapFontFile(eng::BMFontConfiguration config) : m_config(std::move(config)) {}

    eng::BMFontConfiguration m_config;
};

}  // namespace rescheck
