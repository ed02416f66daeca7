/*
 * Wraps the engine's own font parser, so a text is accepted exactly when that parser accepts it,
 * and then tests the glyph rectangles against the page size.
 */
#include "tools/rescheck/BitmapFontFile.h"

namespace rescheck {

std::optional<BitmapFontFile> BitmapFontFile::parse(const std::string& text, std::string& error) {
    auto config = eng::BMFontConfiguration::parse(text, "", error);
    if (!config) return std::nullopt;
    return BitmapFontFile(std::move(*config));
}

std::vector<std::string> BitmapFontFile::glyphsOutside() const {
    std::vector<std::string> out;
    const float w = m_config.getScaleW();
    const float h = m_config.getScaleH();
    for (const char32_t code : m_config.getGlyphCodes()) {
        // The code comes from the same configuration, so the lookup is expected to find a glyph.
        const eng::BMFontGlyph& g = *m_config.glyph(code);
        const eng::Rect& r = g.source;
        const std::string what = "char " + std::to_string(static_cast<unsigned>(code));
        // The page is tested first, so a glyph yields at most one message. Touching the edge is
        // allowed: on a 256 wide page a right edge of 256 passes and 257 does not.
        if (!m_config.hasPage(g.page)) {
            out.push_back(what + " is on page " + std::to_string(g.page) + ", which does not exist");
        } else if (r.origin.x < 0 || r.origin.y < 0 || r.size.width < 0 || r.size.height < 0 ||
                   r.getMaxX() > w || r.getMaxY() > h) {
            out.push_back(what + " reaches outside its " + std::to_string(static_cast<int>(w)) + "x" +
                          std::to_string(static_cast<int>(h)) + " page");
        }
    }
    return out;
}

}  // namespace rescheck
