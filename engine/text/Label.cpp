/*
 * Lays out UTF-8 text in lines and draws it either as one picture rendered from a TrueType font or
 * as a quad for each bitmap glyph. Setters that affect layout end in relayout(), which breaks and
 * measures the text, then places the lines within the content size. Bitmap quads are rebuilt there
 * at once, while a TrueType layout is only marked dirty and turned into pixels by the next visible
 * draw(). Colour and the revealed count are applied at draw time, so changing them costs no new
 * layout or picture. A font setter must run before there is anything to draw, which is why make()
 * calls one after init().
 */
#include "engine/text/Label.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/TrueTypeFont.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>
#include <utility>

namespace eng {

namespace {

// Kept inside the function so that it is constructed by its first use, even when that comes from a
// static initialiser elsewhere.
std::string& defaultFontFile() {
    static std::string file = "fonts/arial.ttf";
    return file;
}

// The match is case-sensitive: "a.ttf" is a file name, "a.TTF" is not.
bool isFontFileName(const std::string& name) {
    auto endsWith = [&name](const char* suffix) {
        const std::string s(suffix);
        return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
    };
    return endsWith(".ttf") || endsWith(".otf") || endsWith(".ttc");
}

// The share of a line's spare width that goes to its left. The last return covers values outside
// the enumerators.
float alignFactor(TextHAlignment a) {
    switch (a) {
        case TextHAlignment::LEFT:
            return 0.f;
        case TextHAlignment::CENTER:
            return 0.5f;
        case TextHAlignment::RIGHT:
            return 1.f;
    }
    return 0.f;
}

// Each missing glyph of a font is reported once, not on every change of a counter.
void reportMissingGlyph(const BMFontConfiguration* font, char32_t code) {
    // The font's address is only compared here and never followed, so an entry may outlive its
    // font.
    static std::set<std::pair<const void*, char32_t>> reported;
    if (reported.emplace(font, code).second) {
        logWarning("bitmap font: no glyph for U+%04X", static_cast<unsigned>(code));
    }
}

// UTF-8 continuation bytes have the form 10xxxxxx. In C3 A9, one character, C3 masks to C0 and
// counts, while A9 masks to 80 and does not.
bool isLeadByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

size_t countCharacters(std::string_view text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), isLeadByte));
}

// Bytes of the first `count` characters.
size_t prefixBytes(const std::string& text, size_t count) {
    // Stops on the lead byte of the character after the last one wanted, so a character is never
    // split. For bytes 61 C3 A9 62 and a count of 2 it stops at 62 and gives 3. A count past the
    // end gives the whole size.
    size_t bytes = 0;
    for (size_t seen = 0; bytes < text.size(); ++bytes) {
        if (isLeadByte(text[bytes]) && seen++ == count) break;
    }
    return bytes;
}

}  // namespace

// The setup must follow init(), which writes the font file and size and would otherwise overwrite
// the caller's.
template <typename Setup>
Label* Label::make(Setup&& setup) {
    return eng::createWith<Label>([&](Label& label) {
        if (!label.init()) return false;
        setup(&label);
        return true;
    });
}

Label* Label::create() {
    return make([](Label* label) { label->setTTFFont(defaultFontFile(), label->m_fontSize); });
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return make([&](Label* label) {
        // The fields are set directly so that layout runs just once, in the font setter at the
        // end. A dimension of zero or less needs no clamping, as relayout() then lets that side
        // follow the text.
        label->m_hAlign = hAlign;
        label->m_vAlign = vAlign;
        label->m_dimensions = dimensions;
        label->m_text = text;
        label->setTTFFont(fontFile, fontSize);
    });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return createWithTTF(text, isFontFileName(fontName) ? fontName : defaultFontFile(), fontSize, dimensions,
                         hAlign, vAlign);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                               float maxLineWidth) {
    return make([&](Label* label) {
        label->m_hAlign = hAlign;
        label->m_maxLineWidth = maxLineWidth;
        label->m_text = text;
        // The result is not passed on: with an unreadable font the caller still gets a label,
        // holding its text but no lines.
        label->setBMFontFilePath(fntFile);
    });
}

void Label::setDefaultFontFile(const std::string& fontFile) {
    // Labels already made hold their own copy of the name and keep it.
    defaultFontFile() = fontFile;
}

const std::string& Label::getDefaultFontFile() {
    return defaultFontFile();
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // Only the name and size are recorded; no font is loaded until a font setter runs.
    m_fontFile = defaultFontFile();
    m_fontSize = 12;
    return true;
}

void Label::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    relayout();
}

void Label::setTTFFont(const std::string& fontFile, float fontSize) {
    m_bitmap = false;
    m_bmfont.reset();
    m_pages.clear();
    m_fontFile = fontFile;
    m_fontSize = fontSize;
    // The font is looked up at a whole size while m_fontSize keeps the exact one: 12.4 asks for
    // 12, 12.5 for 13.
    m_ttf = TrueTypeFont::get(fontFile, static_cast<int>(std::lround(fontSize)));
    relayout();
}

void Label::setFontSize(float fontSize) {
    // A bitmap font's size comes from its file, so such a label ignores the request.
    if (m_bitmap || fontSize == m_fontSize) return;
    setTTFFont(m_fontFile, fontSize);
}

bool Label::setBMFontFilePath(const std::string& fntFile) {
    auto config = BMFontConfiguration::get(fntFile);
    // Nothing in the label has changed yet, so a failed switch leaves the previous font and layout
    // in place.
    if (!config) return false;
    std::vector<RefPtr<Texture2D>> pages;
    // An unnamed page still takes a slot, because glyphs find their texture by using the page id
    // as an index.
    for (const std::string& page : config->getPages()) {
        // A page that fails to load logs and leaves its glyphs undrawn.
        pages.emplace_back(page.empty() ? nullptr : TextureCache::getInstance().addImage(page));
    }
    m_bitmap = true;
    m_ttf.reset();
    m_bmfont = std::move(config);
    m_pages = std::move(pages);
    m_fontFile = fntFile;
    // Read through m_bmfont because config was emptied by the move.
    m_fontSize = m_bmfont->getFontSize();
    relayout();
    return true;
}

void Label::setAlignment(TextHAlignment hAlign) {
    setHorizontalAlignment(hAlign);
}

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    m_hAlign = hAlign;
    m_vAlign = vAlign;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment hAlign) {
    setAlignment(hAlign, m_vAlign);
}

void Label::setVerticalAlignment(TextVAlignment vAlign) {
    setAlignment(m_hAlign, vAlign);
}

void Label::setMaxLineWidth(float width) {
    m_maxLineWidth = std::max(0.f, width);
    relayout();
}

void Label::setLineHeight(float height) {
    m_lineHeight = std::max(0.f, height);
    relayout();
}

float Label::getLineHeight() const {
    if (m_lineHeight > 0) return m_lineHeight;
    if (m_bitmap) return m_bmfont ? m_bmfont->getLineHeight() : 0.f;
    return m_ttf ? static_cast<float>(m_ttf->getLineSkip()) : 0.f;
}

void Label::setDimensions(float width, float height) {
    m_dimensions = Size(std::max(0.f, width), std::max(0.f, height));
    relayout();
}

// The height of one line by itself, as opposed to the spacing given by getLineHeight(). The last
// line of a block needs this height.
float Label::fontLineHeight() const {
    if (m_bitmap) return m_bmfont ? m_bmfont->getLineHeight() : 0.f;
    return m_ttf ? static_cast<float>(m_ttf->getHeight()) : 0.f;
}

// For bitmap fonts this must move the pen exactly as placeGlyphs() does, or alignment and wrapping
// would disagree with the quads. In both, a missing glyph adds no advance yet still becomes the
// previous character for kerning.
float Label::measure(const std::string& line) const {
    if (!m_bitmap) return m_ttf ? m_ttf->measure(line) : 0.f;
    if (!m_bmfont) return 0.f;
    float pen = 0;
    char32_t previous = 0;
    for (char32_t code : LineBreaker::decode(line)) {
        pen += m_bmfont->kerning(previous, code);
        if (const BMFontGlyph* g = m_bmfont->glyph(code)) pen += g->xAdvance;
        previous = code;
    }
    return pen;
}

void Label::relayout() {
    const float wrapWidth = m_dimensions.width > 0 ? m_dimensions.width : m_maxLineWidth;
    m_lines.clear();
    // Empty text leaves no lines, so its height is 0 and not that of one line.
    if (!m_text.empty()) {
        m_lines = LineBreaker::split(m_text, wrapWidth, [this](const std::string& s) { return measure(s); });
    }
    std::vector<float> widths;
    float textWidth = 0;
    for (const std::string& line : m_lines) {
        widths.push_back(measure(line));
        textWidth = std::max(textWidth, widths.back());
    }
    const float lineHeight = getLineHeight();
    // Three lines spaced 20 apart in a font 24 high take 2 * 20 + 24 = 64.
    const float textHeight =
        m_lines.empty() ? 0.f : static_cast<float>(m_lines.size() - 1) * lineHeight + fontLineHeight();
    m_textSize = Size(textWidth, textHeight);
    const Size content(m_dimensions.width > 0 ? m_dimensions.width : textWidth,
                       m_dimensions.height > 0 ? m_dimensions.height : textHeight);
    m_lineX.clear();
    // In a width of 200 a line of 120 starts at 40 when centred and at 80 when right-aligned. A
    // line wider than a fixed width gets a negative start in both cases.
    for (float w : widths) m_lineX.push_back((content.width - w) * alignFactor(m_hAlign));
    // Lines are the text's pieces in order, less the spaces and breaks between them.
    m_lineStart.clear();
    size_t at = 0;
    size_t character = 0;
    for (const std::string& line : m_lines) {
        // Searching from the end of the previous line keeps repeated lines apart. For "ab cd"
        // split into "ab" and "cd", the second is found at 3; the skipped space is counted, so its
        // first character is 3.
        size_t found = m_text.find(line, at);
        if (found == std::string::npos) found = at;  // not so for the breaker's lines: count on
        character += countCharacters(std::string_view(m_text).substr(at, found - at));
        m_lineStart.push_back(character);
        character += countCharacters(line);
        // The next substr() throws if its start lies past the end of the text.
        at = std::min(found + line.size(), m_text.size());
    }
    m_characters = countCharacters(m_text);
    // With a content height of 100 and text 64 high, the first line starts 0, 18 or 36 below the
    // top. Text taller than a fixed height makes the last two negative.
    switch (m_vAlign) {
        case TextVAlignment::TOP:
            m_firstLineTop = 0;
            break;
        case TextVAlignment::CENTER:
            m_firstLineTop = (content.height - textHeight) * 0.5f;
            break;
        case TextVAlignment::BOTTOM:
            m_firstLineTop = content.height - textHeight;
            break;
    }
    // This must come before placeGlyphs(), which reads the content height back from the node.
    setContentSize(content);
    m_glyphs.clear();
    if (m_bitmap) {
        placeGlyphs();
    } else {
        m_renderDirty = true;
    }
}

void Label::placeGlyphs() {
    if (!m_bmfont) return;
    const float contentHeight = getContentSize().height;
    const float lineHeight = getLineHeight();
    for (size_t i = 0; i < m_lines.size(); ++i) {
        // Lines are measured downwards but the node's y runs up. With a height of 100, a first
        // line at 18 and a spacing of 20, the second line's top is at 62.
        const float top = contentHeight - m_firstLineTop - static_cast<float>(i) * lineHeight;
        float pen = m_lineX[i];
        char32_t previous = 0;
        size_t character = m_lineStart[i];
        for (char32_t code : LineBreaker::decode(m_lines[i])) {
            // Numbered before the glyph lookup, so missing and blank glyphs use up a place and the
            // revealed count stays in step with the text.
            const size_t index = character++;
            pen += m_bmfont->kerning(previous, code);
            previous = code;
            const BMFontGlyph* g = m_bmfont->glyph(code);
            if (!g) {
                reportMissingGlyph(m_bmfont.get(), code);
                continue;
            }
            // A glyph without a picture area, such as a space, gets no quad but still advances the
            // pen.
            if (g->source.size.width > 0 && g->source.size.height > 0) {
                const float h = g->source.size.height;
                // The quad's origin is its lower left corner: a top of 62, an offset of 3 and a
                // height of 10 put it at y = 49.
                m_glyphs.push_back({Rect(pen + g->xOffset, top - g->yOffset - h, g->source.size.width, h),
                                    g->source, g->page, index});
            }
            pen += g->xAdvance;
        }
    }
}

void Label::rasterize() {
    // Cleared before the early return, so a label with nothing to render does not try again on
    // each draw.
    m_renderDirty = false;
    m_rendered = nullptr;
    const Size& content = getContentSize();
    // Rounded up so that a fractional last column or row still has pixels.
    const int width = static_cast<int>(std::ceil(content.width));
    const int height = static_cast<int>(std::ceil(content.height));
    if (!m_ttf || width <= 0 || height <= 0 || m_lines.empty()) return;
    // White with coverage in alpha: the colour is applied as a tint, so recolouring is free.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 255);
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
    const float lineHeight = getLineHeight();
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Image line = m_ttf->renderLine(m_lines[i]);
        if (line.isEmpty()) continue;
        // drawRevealed() rounds the line's top in the same way; the two must agree or the cut
        // would miss the pixel rows.
        const int ox = static_cast<int>(std::lround(m_lineX[i]));
        const int oy = static_cast<int>(std::lround(m_firstLineTop + static_cast<float>(i) * lineHeight));
        const auto& src = line.getPixels();
        for (int y = 0; y < line.getHeight(); ++y) {
            const int dy = oy + y;
            // Fixed dimensions may be smaller than the text, so rows and columns outside the
            // picture are dropped.
            if (dy < 0 || dy >= height) continue;
            for (int x = 0; x < line.getWidth(); ++x) {
                const int dx = ox + x;
                if (dx < 0 || dx >= width) continue;
                uint8_t& alpha = pixels[(static_cast<size_t>(dy) * width + dx) * 4 + 3];
                // Lines overlap when the spacing is less than the font's height. Keeping the
                // larger coverage stops a later line's empty pixels from erasing the one above.
                alpha = std::max(alpha, src[(static_cast<size_t>(y) * line.getWidth() + x) * 4 + 3]);
            }
        }
    }
    m_rendered = Texture2D::createWithImage(Image(width, height, std::move(pixels)));
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Color3B& shown = getDisplayedColor();
    const Color4B tint(static_cast<uint8_t>(m_textColor.r * shown.r / 255),
                       static_cast<uint8_t>(m_textColor.g * shown.g / 255),
                       static_cast<uint8_t>(m_textColor.b * shown.b / 255),
                       static_cast<uint8_t>(m_textColor.a * getDisplayedOpacity() / 255));
    // Leaving here also puts off rasterising until the label can be seen.
    if (tint.a == 0) return;
    if (m_bitmap) {
        for (const GlyphQuad& g : m_glyphs) {
            // Quads are stored in ascending character order, so the first one past the count ends
            // the loop.
            if (g.character >= m_revealed) break;
            // The cast turns a negative page into a huge index, which fails the bounds test like
            // any other unknown page.
            const Texture2D* page =
                static_cast<size_t>(g.page) < m_pages.size() ? m_pages[g.page].get() : nullptr;
            if (!page) continue;
            renderer.drawTexture(
                *page, g.source, false,
                AffineTransform::translation(g.quad.origin.x, g.quad.origin.y).concat(nodeToWorld),
                g.quad.size, tint);
        }
        return;
    }
    if (m_renderDirty) rasterize();
    if (!m_rendered) return;
    // The picture's height was rounded up, so content 40.4 high has a picture of 41, shifted by
    // -0.6 to keep the top edges level.
    const auto w = static_cast<float>(m_rendered->getPixelsWide());
    const auto h = static_cast<float>(m_rendered->getPixelsHigh());
    // The picture's top edge on the content's top edge.
    const AffineTransform place = AffineTransform::translation(0, getContentSize().height - h);
    if (m_revealed < m_characters) {
        drawRevealed(renderer, place.concat(nodeToWorld), tint);
        return;
    }
    renderer.drawTexture(*m_rendered, Rect(0, 0, w, h), false, place.concat(nodeToWorld), Size(w, h), tint);
}

void Label::drawRevealed(Renderer& renderer, const AffineTransform& place, const Color4B& tint) const {
    // The line being revealed: the last one starting before the count.
    const auto next = std::upper_bound(m_lineStart.begin(), m_lineStart.end(), m_revealed);
    // True when there are no lines, or when the count ends within characters skipped before the
    // first line.
    if (next == m_lineStart.begin()) return;
    // With lines starting at characters 0 and 3, a count of 4 picks the second line and shows one
    // character of it. A count of 3 also picks it but shows none.
    const size_t line = static_cast<size_t>(next - m_lineStart.begin()) - 1;
    const auto w = static_cast<float>(m_rendered->getPixelsWide());
    const auto h = static_cast<float>(m_rendered->getPixelsHigh());
    // Pixel rows from the picture's top, as rasterize() placed the lines.
    const float top =
        std::clamp(std::round(m_firstLineTop + static_cast<float>(line) * getLineHeight()), 0.f, h);
    const float bottom = std::min(h, top + fontLineHeight());
    // Takes a rectangle measured from the picture's top and flips it for drawing: in a picture 64
    // high, 24 rows starting at row 20 are drawn from y = 64 - 20 - 24 = 20.
    const auto drawPart = [&](float x0, float y0, float width, float height) {
        if (width <= 0 || height <= 0) return;
        renderer.drawTexture(*m_rendered, Rect(x0, y0, width, height), false,
                             AffineTransform::translation(x0, h - y0 - height).concat(place),
                             Size(width, height), tint);
    };
    drawPart(0, 0, w, top);
    const std::string& text = m_lines[line];
    // Characters dropped between lines count too, so the count can run past this line's end before
    // the next one starts; the minimum then shows the whole line.
    const size_t shown = std::min(m_revealed - m_lineStart[line], countCharacters(text));
    // The cut falls where the shown prefix ends by measure(), offset by the line's own start so
    // that it also fits centred and right-aligned text.
    const float right = std::round(m_lineX[line] + measure(text.substr(0, prefixBytes(text, shown))));
    drawPart(0, top, std::min(w, right), bottom - top);
}

}  // namespace eng
