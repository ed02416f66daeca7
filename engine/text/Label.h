#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/text/TextTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class BMFontConfiguration;
class TrueTypeFont;

// A line or block of text: TrueType (drawn by the font rasteriser into one texture) or a
// bitmap font (one quad per glyph from the font's page pictures). The content size follows
// the text unless fixed dimensions are given; lines wrap at the maximum line width (or the
// fixed width) with the rules of LineBreaker. A missing font logs once and draws nothing.
class Label : public Node {
public:
    // Where a bitmap glyph is drawn (content space, y up) and what it shows (page pixels).
    struct GlyphQuad {
        Rect quad;
        Rect source;
        int page = 0;
        size_t character = 0;  // its place among the text's characters
    };

    static constexpr size_t ALL_CHARACTERS = static_cast<size_t>(-1);

    // An empty TrueType label in the default font.
    static Label* create();
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    // A font file name (.ttf/.otf) is used as it is; any other name means the default font.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlign = TextHAlignment::LEFT, float maxLineWidth = 0);

    // The TrueType file behind system-font names and the default label.
    static void setDefaultFontFile(const std::string& fontFile);
    [[nodiscard]] static const std::string& getDefaultFontFile();

    bool init() override;

    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return m_text; }

    // Draws only the first `count` characters of the text (counted by UTF-8 lead byte), in
    // the places the whole text's layout gives them: a text revealed bit by bit is laid out
    // and drawn into its picture once. New strings keep the count.
    void setRevealedCharacters(size_t count) { m_revealed = count; }
    [[nodiscard]] size_t getRevealedCharacters() const { return m_revealed; }

    // Switches the label to that TrueType font and size.
    void setTTFFont(const std::string& fontFile, float fontSize);
    void setFontSize(float fontSize);
    [[nodiscard]] float getFontSize() const { return m_fontSize; }
    [[nodiscard]] const std::string& getFontFile() const { return m_fontFile; }
    // Switches the label to that bitmap font; false when it cannot be read.
    bool setBMFontFilePath(const std::string& fntFile);
    [[nodiscard]] bool isBitmapFont() const { return m_bitmap; }

    // Multiplies the node's displayed colour and opacity.
    void setTextColor(const Color4B& color) { m_textColor = color; }
    [[nodiscard]] const Color4B& getTextColor() const { return m_textColor; }

    void setAlignment(TextHAlignment hAlign);
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    void setHorizontalAlignment(TextHAlignment hAlign);
    void setVerticalAlignment(TextVAlignment vAlign);
    [[nodiscard]] TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
    [[nodiscard]] TextVAlignment getVerticalAlignment() const { return m_vAlign; }

    // 0: no limit. A fixed width takes precedence.
    void setMaxLineWidth(float width);
    [[nodiscard]] float getMaxLineWidth() const { return m_maxLineWidth; }
    // Distance between the tops of two lines; 0 goes back to the font's own.
    void setLineHeight(float height);
    [[nodiscard]] float getLineHeight() const;
    // 0 in a direction: that side follows the text.
    void setDimensions(float width, float height);
    [[nodiscard]] const Size& getDimensions() const { return m_dimensions; }
    void setWidth(float width) { setDimensions(width, m_dimensions.height); }
    void setHeight(float height) { setDimensions(m_dimensions.width, height); }

    // The text as broken into lines.
    [[nodiscard]] const std::vector<std::string>& getLines() const { return m_lines; }
    [[nodiscard]] int getStringNumLines() const { return static_cast<int>(m_lines.size()); }
    // The size of the text itself (the content size without fixed dimensions).
    [[nodiscard]] const Size& getTextSize() const { return m_textSize; }
    // Bitmap fonts only.
    [[nodiscard]] const std::vector<GlyphQuad>& getGlyphQuads() const { return m_glyphs; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    friend class Factory;
    Label() = default;

private:
    // Constructs, initialises, autoreleases, then lets `setup` fill the label in.
    template <typename Setup>
    static Label* make(Setup&& setup);
    [[nodiscard]] float measure(const std::string& line) const;
    [[nodiscard]] float fontLineHeight() const;
    // Lines, sizes and glyph quads; the TrueType picture waits for the next draw.
    void relayout();
    void placeGlyphs();
    void rasterize();
    // The TrueType picture cut at the revealed count: the whole lines above, then a part of one.
    void drawRevealed(Renderer& renderer, const AffineTransform& place, const Color4B& tint) const;

    std::string m_text;
    std::string m_fontFile;
    float m_fontSize = 0;
    bool m_bitmap = false;
    std::shared_ptr<TrueTypeFont> m_ttf;
    std::shared_ptr<const BMFontConfiguration> m_bmfont;
    std::vector<RefPtr<Texture2D>> m_pages;

    Color4B m_textColor = Color4B::WHITE;
    TextHAlignment m_hAlign = TextHAlignment::LEFT;
    TextVAlignment m_vAlign = TextVAlignment::TOP;
    float m_maxLineWidth = 0;
    float m_lineHeight = 0;
    Size m_dimensions;

    std::vector<std::string> m_lines;
    std::vector<float> m_lineX;
    std::vector<size_t> m_lineStart;  // each line's first character in the text
    size_t m_characters = 0;          // in the whole text
    size_t m_revealed = ALL_CHARACTERS;
    float m_firstLineTop = 0;  // from the content's top edge, downwards
    Size m_textSize;
    std::vector<GlyphQuad> m_glyphs;
    RefPtr<Texture2D> m_rendered;
    bool m_renderDirty = false;
};

}  // namespace eng
