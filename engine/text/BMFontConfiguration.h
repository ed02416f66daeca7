#pragma once

#include "engine/base/Types.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// One glyph of a bitmap font: where it sits in its page picture (pixels, top-left origin)
// and how it is placed relative to the pen (offsets in pixels, y down from the line's top).
struct BMFontGlyph {
    Rect source;
    float xOffset = 0;
    float yOffset = 0;
    float xAdvance = 0;
    int page = 0;
};

// A bitmap font read from an AngelCode text .fnt file.
class BMFontConfiguration {
public:
    // Cached by full path; none (with a log line) when the file is missing or damaged, or a
    // glyph sits on a page the font does not have.
    [[nodiscard]] static std::shared_ptr<const BMFontConfiguration> get(const std::string& fntFile);
    // Parses the text of a .fnt file; page names are resolved against `directory`. None, with
    // the reason in `error`, when the common line or a page or char line lacks a field or holds
    // a bad one, a page names no file, or the page or char count disagrees with the lines.
    // Glyphs are not matched against their pages here, so that a checker can list them all.
    [[nodiscard]] static std::optional<BMFontConfiguration> parse(const std::string& text,
                                                                  const std::string& directory,
                                                                  std::string& error);

    [[nodiscard]] float getLineHeight() const { return m_lineHeight; }
    [[nodiscard]] float getBase() const { return m_base; }
    [[nodiscard]] float getFontSize() const { return m_fontSize; }
    // The size the common line gives the page pictures.
    [[nodiscard]] float getScaleW() const { return m_scaleW; }
    [[nodiscard]] float getScaleH() const { return m_scaleH; }
    // Page pictures by page id, as paths the file system resolves; "" for an id not given.
    [[nodiscard]] const std::vector<std::string>& getPages() const { return m_pages; }
    [[nodiscard]] bool hasPage(int id) const;
    // Every glyph's code, ascending.
    [[nodiscard]] std::vector<char32_t> getGlyphCodes() const;
    [[nodiscard]] const BMFontGlyph* glyph(char32_t code) const;
    [[nodiscard]] float kerning(char32_t first, char32_t second) const;

private:
    float m_lineHeight = 0;
    float m_base = 0;
    float m_fontSize = 0;
    float m_scaleW = 0;
    float m_scaleH = 0;
    std::vector<std::string> m_pages;
    std::unordered_map<char32_t, BMFontGlyph> m_glyphs;
    std::unordered_map<uint64_t, float> m_kerning;
};

}  // namespace eng
