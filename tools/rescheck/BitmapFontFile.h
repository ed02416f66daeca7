#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rescheck {

// An AngelCode bitmap font in its text format: the common block, the page pictures and
// the glyph rectangles.
class BitmapFontFile {
public:
    struct Glyph {
        int id = 0, x = 0, y = 0, width = 0, height = 0, page = 0;
    };

    // Nothing (and `error` set) when a required line or field is missing or malformed.
    [[nodiscard]] static std::optional<BitmapFontFile> parse(const std::string& text, std::string& error);

    [[nodiscard]] int lineHeight() const { return m_lineHeight; }
    [[nodiscard]] int base() const { return m_base; }
    [[nodiscard]] int scaleW() const { return m_scaleW; }
    [[nodiscard]] int scaleH() const { return m_scaleH; }
    // Page id -> picture file, relative to the .fnt file.
    [[nodiscard]] const std::map<int, std::string>& pages() const { return m_pages; }
    [[nodiscard]] const std::vector<Glyph>& glyphs() const { return m_glyphs; }
    // One line per glyph that lies outside its page (of the common block's size) or names
    // a page that does not exist.
    [[nodiscard]] std::vector<std::string> glyphsOutside() const;

private:
    int m_lineHeight = 0, m_base = 0, m_scaleW = 0, m_scaleH = 0;
    std::map<int, std::string> m_pages;
    std::vector<Glyph> m_glyphs;
};

}  // namespace rescheck
