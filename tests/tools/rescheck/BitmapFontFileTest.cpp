/*
 * Checks the reader of text bitmap fonts: what it takes from a good file, which glyphs it reports
 * as off their page, and which files it refuses. parse() answers a font or nothing and explains a
 * refusal in error, while a glyph off its page does not stop parsing and is reported later by
 * glyphsOutside().
 */
#include "tools/rescheck/BitmapFontFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rescheck::BitmapFontFile;

// It ends before the chars line, so each test adds its own glyphs. The page is 64 by 32, which the
// tests below reckon with.
const std::string kHeader =
    "info face=\"Some Face\" size=32 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=40 base=30 scaleW=64 scaleH=32 pages=1 packed=0\n"
    "page id=0 file=\"num page.png\"\n";

// The first glyph line has runs of spaces and a carriage return before its line end, and the page
// name contains a space; all of these must be read properly.
TEST(BitmapFontFile, ReadsCommonPagesAndGlyphs) {
    std::string error;
    auto font = BitmapFontFile::parse(
        kHeader +
            "chars count=2\n"
            "char id=48   x=0  y=0  width=20 height=30 xoffset=0 yoffset=2 xadvance=20 page=0 chnl=15\r\n"
            "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=8 page=0 chnl=15\n"
            "kernings count=0\n",
        error);
    ASSERT_TRUE(font) << error;
    const eng::BMFontConfiguration& config = font->config();
    EXPECT_EQ(config.getLineHeight(), 40);
    EXPECT_EQ(config.getBase(), 30);
    EXPECT_EQ(config.getScaleW(), 64);
    EXPECT_EQ(config.getScaleH(), 32);
    ASSERT_EQ(config.getPages().size(), 1u);
    EXPECT_EQ(config.getPages()[0], "num page.png");
    // The codes come in ascending order although 48 stands first in the text.
    EXPECT_EQ(config.getGlyphCodes(), (std::vector<char32_t>{32, 48}));
    ASSERT_NE(config.glyph(48), nullptr);
    EXPECT_EQ(config.glyph(48)->source.size.height, 30);
    // The space glyph has no width or height and still counts as inside.
    EXPECT_TRUE(font->glyphsOutside().empty());
}

// Glyph 49 ends at 50 + 20 = 70, past the width of 64. Glyph 50 names page 1 when there is only
// page 0. Glyph 51 fills the page exactly, 64 by 32, and must not be reported.
TEST(BitmapFontFile, FlagsGlyphsOffTheirPage) {
    std::string error;
    auto font = BitmapFontFile::parse(kHeader +
                                          "chars count=3\n"
                                          "char id=49 x=50 y=0 width=20 height=10 xadvance=20 page=0\n"
                                          "char id=50 x=0 y=0 width=10 height=10 xadvance=10 page=1\n"
                                          "char id=51 x=0 y=0 width=64 height=32 xadvance=64 page=0\n",
                                      error);
    ASSERT_TRUE(font) << error;
    auto outside = font->glyphsOutside();
    ASSERT_EQ(outside.size(), 2u);
    EXPECT_NE(outside[0].find("char 49 reaches outside"), std::string::npos) << outside[0];
    EXPECT_NE(outside[1].find("char 50 is on page 1"), std::string::npos) << outside[1];
}

TEST(BitmapFontFile, RefusesBrokenFiles) {
    struct Case {
        std::string text;
        const char* mentions;
    };
    // The cases with a faulty common line have no page or char lines either, so that first fault
    // must be the one reported. In "4O" the second character is a letter, so a number must be
    // refused unless the whole value is digits.
    const Case cases[] = {
        {"info face=\"x\"\nchar id=1 x=0 y=0 width=1 height=1 xadvance=1 page=0\n", "no 'common'"},
        {"common lineHeight=40 base=30 scaleW=64 pages=1\n", "lacks scaleH"},
        {"common lineHeight=4O base=30 scaleW=64 scaleH=32 pages=1\n", "bad lineHeight"},
        {"common lineHeight=40 base=30 scaleW=64 scaleH=32 pages=2\npage id=0 file=\"a.png\"\n"
         "char id=1 x=0 y=0 width=1 height=1 xadvance=1 page=0\n",
         "2 page(s), found 1"},
        {"common lineHeight=40 base=30 scaleW=64 scaleH=32 pages=1\npage id=0 file=\"\"\n", "names no file"},
        {kHeader + "chars count=2\nchar id=1 x=0 y=0 width=1 height=1 xadvance=1 page=0\n",
         "chars count 2 but 1"},
        {kHeader + "chars count=1\nchar id=1 x=0 y=0 width=1 page=0\n", "lacks height"},
        // The game cannot place a glyph without its advance, so it refuses the font.
        {kHeader + "chars count=1\nchar id=1 x=0 y=0 width=1 height=1 page=0\n", "lacks xadvance"},
        {kHeader + "chars count=0\n", "no 'char' line"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(BitmapFontFile::parse(c.text, error)) << c.mentions;
        // Only a part of the message is compared, so its wording may change around that part.
        EXPECT_NE(error.find(c.mentions), std::string::npos)
            << "wanted '" << c.mentions << "', got: " << error;
    }
}

}  // namespace
