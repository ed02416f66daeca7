/*
 * Checks how a text label is laid out and drawn. Most layout tests create a label and compare its
 * lines, content size or glyph quads with the font's own measurements or with sums worked out by
 * hand. Drawing tests render the label into a small image and let boxOf find the bounds of the
 * pixels of one colour, with y counted upwards. One group uses the real TrueType fonts; the other
 * mostly uses a tiny bitmap font that its fixture writes before each test, so that positions are
 * known to the pixel.
 */
#include "UiTestSupport.h"

#include "engine/text/Label.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/TrueTypeFont.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::Label;
using eng::TextHAlignment;
using eng::TextVAlignment;

constexpr const char* kJapaneseFont = "fonts/FOT-HummingStd-D.otf";
constexpr const char* kLatinFont = "fonts/arial.ttf";

class LabelTest : public uitest::UiFixture {};

TEST_F(LabelTest, JapaneseTextWrapsAtTheWidthWithTheRealFont) {
    // No punctuation or small kana here: those move breaks, which the breaker's own tests cover.
    const std::string text = "友達にLINEで教えてくれたらどちらか一つ贈り物をあげます毎日遊んでね";
    // In pixels, the unit font->measure answers in, so both can be compared directly.
    const float width = 400;
    Label* label = Label::createWithTTF(text, kJapaneseFont, 32);
    ASSERT_NE(label, nullptr);
    label->setMaxLineWidth(width);
    // The same file and size as the label's, so this face's widths are the yardstick for the
    // label's lines.
    auto font = eng::TrueTypeFont::get(kJapaneseFont, 32);
    ASSERT_NE(font, nullptr);

    const auto& lines = label->getLines();
    // At least three lines, so the check against the following line runs at least twice.
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        joined += lines[i];
        EXPECT_LE(font->measure(lines[i]), width) << lines[i];
        if (i + 1 < lines.size()) {
            // Greedy: the next line's first character (or whole word) would not have fitted.
            const std::string& next = lines[i + 1];
            // Counts the ASCII bytes that open the next line, since a Latin word moves as one
            // piece: for "LINEで" cut ends at 4 and the piece is "LINE". If there are none, the
            // line starts with a kana or kanji, which takes 3 bytes in UTF-8.
            size_t cut = 0;
            while (cut < next.size() && static_cast<unsigned char>(next[cut]) < 0x80) ++cut;
            const std::string first = next.substr(0, cut > 0 ? cut : 3);
            EXPECT_GT(font->measure(lines[i] + first), width) << lines[i];
        }
    }
    // The text has no spaces or line breaks, so wrapping may drop nothing and the lines must add
    // up to it byte for byte.
    EXPECT_EQ(joined, text);
}

TEST_F(LabelTest, ContentSizeFollowsTheText) {
    Label* label = Label::createWithTTF("新しい罠を\n置きましょう", kJapaneseFont, 28);
    ASSERT_NE(label, nullptr);
    auto font = eng::TrueTypeFont::get(kJapaneseFont, 28);
    ASSERT_NE(font, nullptr);
    // The explicit break gives two lines, and the wider one sets the content width.
    const float widest = std::max(font->measure("新しい罠を"), font->measure("置きましょう"));
    EXPECT_FLOAT_EQ(label->getContentSize().width, widest);
    // Two lines are one line skip plus one font height: the skip counts between lines, not after
    // the last.
    EXPECT_FLOAT_EQ(label->getContentSize().height,
                    static_cast<float>(font->getLineSkip() + font->getHeight()));

    // A line height set by hand takes the place of the font's line skip, while the last line still
    // adds the font's own height.
    label->setLineHeight(60);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 60.f + static_cast<float>(font->getHeight()));

    // With a single line there is no step between lines, so the 60 set above no longer shows in
    // the height.
    label->setString("置");
    EXPECT_EQ(label->getStringNumLines(), 1);
    EXPECT_FLOAT_EQ(label->getContentSize().width, font->measure("置"));
    EXPECT_FLOAT_EQ(label->getContentSize().height, static_cast<float>(font->getHeight()));

    label->setString("");
    EXPECT_EQ(label->getContentSize(), eng::Size::ZERO);

    // Once both dimensions are fixed, the content size is that box, whatever the text measures.
    label->setDimensions(300, 120);
    label->setString("置きましょう");
    EXPECT_EQ(label->getContentSize(), eng::Size(300, 120));
}

TEST_F(LabelTest, FixedWidthWrapsAndFreeHeightFollows) {
    // A height of 0 leaves the height open: the width stays 90 and the height is that of the
    // wrapped text.
    Label* label = Label::createWithTTF("one two three four five six", kLatinFont, 20, eng::Size(90, 0));
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->getStringNumLines(), 2);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 90);
    EXPECT_FLOAT_EQ(label->getContentSize().height, label->getTextSize().height);
    for (const auto& line : label->getLines()) {
        // The space at a break is dropped, so it must not turn up at the head of the next line. An
        // empty line passes too, as find then gives npos.
        EXPECT_EQ(line.find(' ') == 0, false) << "wrapped line starts with a space: " << line;
    }
}

TEST_F(LabelTest, DrawsInItsColourWhereItsAlignmentPutsIt) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        // Text in a corner lies in one half each way; centred text crosses both middle lines, so
        // all four flags are true.
        bool left, right, top, bottom;  // which halves hold the text
    } cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, true, false, true, false},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, false, true, false, true},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, true, true, true, true},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithTTF("HH", kLatinFont, 24, eng::Size(200, 100), c.h, c.v);
        ASSERT_NE(label, nullptr);
        // With the anchor at the lower left, the 200 x 100 box covers the whole image and its
        // halves meet at x = 100 and y = 50.
        label->setAnchorPoint(eng::Vec2(0, 0));
        label->setTextColor(eng::Color4B(255, 0, 0, 255));
        const eng::Image image = render(label, 200, 100);
        // The smoothed edges of the glyphs are darker reds. They may miss this match, but they
        // must not count as another colour below.
        const auto red = boxOf(image, [](eng::Color4B p) { return p.r > 200 && p.g < 40 && p.b < 40; });
        const auto other = boxOf(image, [](eng::Color4B p) { return p.g > 40 || p.b > 40; });
        ASSERT_FALSE(red.empty());
        EXPECT_TRUE(other.empty()) << "only red and black are drawn";
        EXPECT_EQ(red.minX < 100, c.left);
        EXPECT_EQ(red.maxX >= 100, c.right);
        // Box bounds count y upwards, so the top half is y >= 50.
        EXPECT_EQ(red.maxY >= 50, c.top);
        EXPECT_EQ(red.minY < 50, c.bottom);
    }
}

TEST_F(LabelTest, NodeColourAndOpacityTintTheText) {
    Label* label = Label::createWithTTF("HH", kLatinFont, 40);
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(eng::Vec2(0, 0));
    // The text colour is left alone here: the node's colour is multiplied in, which takes red and
    // blue to 0.
    label->setColor(eng::Color3B(0, 255, 0));
    label->setOpacity(128);
    const eng::Image image = render(label, 80, 60);
    // Full green at opacity 128 over black gives about 255 * 128 / 255 = 128, between the limits
    // of 100 and 140 used here.
    const auto strongest = boxOf(image, [](eng::Color4B p) { return p.g > 140; });
    const auto half = boxOf(image, [](eng::Color4B p) { return p.g > 100 && p.r == 0 && p.b == 0; });
    EXPECT_TRUE(strongest.empty()) << "half opacity over black stays near half green";
    EXPECT_FALSE(half.empty());
}

// A text revealed bit by bit keeps the whole text's layout and shows, of its picture, only
// the characters revealed: the lines before in full, then part of one.
TEST_F(LabelTest, RevealedCharactersShowAPartOfTheWholeLayout) {
    Label* label = Label::createWithTTF("HHHH\nHHHH", kLatinFont, 24);
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(eng::Vec2(0, 0));
    // The test holds its own reference until the release at the end, so the label lives through
    // all six renders.
    label->retain();
    // Any trace of red counts, so the faint edge pixels of a glyph belong to the bounds as well.
    const auto lit = [](eng::Color4B p) { return p.r > 0; };
    const eng::Image whole = render(label, 120, 80);
    const auto all = boxOf(whole, lit);
    const eng::Size size = label->getContentSize();
    ASSERT_FALSE(all.empty());
    // Both lines hold the same glyphs, so the middle of the box falls in the gap between them.
    // Anything above it is on the upper line.
    const int lineTwoTop = all.minY + (all.maxY - all.minY) / 2;
    struct Case {
        // Four H's fill a line, so 2 characters reach about half its width. 6 are the four H's,
        // the line break and one H below, a quarter of the lower line.
        size_t revealed;
        bool lineTwo;      // anything drawn on the lower line
        float rightOfTop;  // the upper line drawn up to this share of its width
        float rightOfBottom;
    } cases[] = {
        {2, false, 0.5f, 0.f},
        {4, false, 1.f, 0.f},
        {6, true, 1.f, 0.25f},  // the line break counts as a character
    };
    for (const Case& c : cases) {
        label->setRevealedCharacters(c.revealed);
        EXPECT_EQ(label->getContentSize(), size) << "the layout is the whole text's";
        const eng::Image part = render(label, 120, 80);
        uitest::UiFixture::Box upper, lower;
        for (int y = 0; y < part.getHeight(); ++y) {
            for (int x = 0; x < part.getWidth(); ++x) {
                if (!lit(part.pixelAt(x, y))) continue;
                // A partly shown text must match the full picture pixel by pixel, so glyphs
                // neither move nor change at their edges as more appear.
                EXPECT_EQ(part.pixelAt(x, y).r, whole.pixelAt(x, y).r) << "drawn where the whole text is";
                // Image rows count from the top but lineTwoTop counts from the bottom, so y is
                // turned over first: row 0 of the 80 is 79.
                uitest::UiFixture::Box& box = part.getHeight() - 1 - y > lineTwoTop ? upper : lower;
                box.minX = std::min(box.minX, x);
                box.maxX = std::max(box.maxX, x);
                box.maxY = 0;
            }
        }
        const float width = static_cast<float>(all.maxX - all.minX);
        ASSERT_FALSE(upper.empty()) << c.revealed;
        // The last glyph's edge does not fall exactly on the share, because of the space around
        // each H; a tenth of the width allows for it.
        EXPECT_NEAR(static_cast<float>(upper.maxX - all.minX), width * c.rightOfTop, width * 0.1f)
            << c.revealed;
        EXPECT_EQ(!lower.empty(), c.lineTwo) << c.revealed;
        if (c.lineTwo) {
            EXPECT_NEAR(static_cast<float>(lower.maxX - all.minX), width * c.rightOfBottom, width * 0.1f)
                << c.revealed;
        }
    }
    // Zero hides everything, and ALL_CHARACTERS brings the full width back, so the limit can be
    // moved either way on the same label.
    label->setRevealedCharacters(0);
    EXPECT_TRUE(boxOf(render(label, 120, 80), lit).empty());
    label->setRevealedCharacters(Label::ALL_CHARACTERS);
    EXPECT_EQ(boxOf(render(label, 120, 80), lit).maxX, all.maxX);
    label->release();
}

TEST_F(LabelTest, MissingFontLogsAndDrawsNothing) {
    // Creation still gives a label when the font is missing. It has no size and draws nothing, and
    // the log line names the path that was asked for.
    Label* label = Label::createWithTTF("abc", "fonts/none.ttf", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(loggedLine("missing resource: fonts/none.ttf"));
    EXPECT_EQ(label->getContentSize(), eng::Size::ZERO);
    label->setAnchorPoint(eng::Vec2(0, 0));
    const auto drawn = boxOf(render(label, 20, 20), [](eng::Color4B p) { return p.r || p.g || p.b; });
    EXPECT_TRUE(drawn.empty());
}

// A 3-glyph font: 'A' 4 wide, 'B' 6 wide, ' ' advance only; line height 10, kerning A-B -1.
class BitmapLabelTest : public uitest::UiFixture {
protected:
    // The files are written after the base set-up and before the test body runs, so they are in
    // place when a label first asks for the font.
    void SetUp() override {
        UiFixture::SetUp();
        // The whole page is opaque white, so each glyph draws as a solid rectangle: its bounds are
        // those of its quad, and a tint shows as the pure colour.
        std::vector<uint8_t> pixels(16 * 16 * 4, 255);
        writePng("bm/tiny.png", eng::Image(16, 16, std::move(pixels)));
        writeText("bm/tiny.fnt",
                  "info face=\"Tiny Font\" size=8 bold=0\n"
                  "common lineHeight=10 base=8 scaleW=16 scaleH=16 pages=1 packed=0\n"
                  "page id=0 file=\"tiny.png\"\n"
                  "chars count=3\n"
                  "char id=65 x=0 y=0 width=4 height=8 xoffset=0 yoffset=2 xadvance=5 page=0 chnl=15\n"
                  "char id=66 x=4 y=0 width=6 height=7 xoffset=1 yoffset=1 xadvance=8 page=0 chnl=15\n"
                  "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=3 page=0 chnl=15\n"
                  "kernings count=1\n"
                  "kerning first=65 second=66 amount=-1\n");
    }
};

TEST_F(BitmapLabelTest, GlyphsArePlacedFromTheFontFile) {
    Label* label = Label::createWithBMFont("bm/tiny.fnt", "AB\nB", TextHAlignment::CENTER);
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->isBitmapFont());
    // Line 1: A(5) + kerning(-1) + B(8) = 12 wide; line 2: B = 8, centred in 12.
    EXPECT_EQ(label->getContentSize(), eng::Size(12, 20));
    const auto& g = label->getGlyphQuads();
    // The line break produces no quad, so "AB\nB" gives three and g[2] is the B of the second
    // line.
    ASSERT_EQ(g.size(), 3u);
    // Quads in content space (y up): top of line 1 at 20, of line 2 at 10.
    EXPECT_EQ(g[0].quad, eng::Rect(0, 10, 4, 8));  // A: yoffset 2, height 8
    // Its y is the top of the line less yoffset and height: 20 - 1 - 7 = 12.
    EXPECT_EQ(g[1].quad, eng::Rect(5, 12, 6, 7));  // B after A's 5 - 1 kerning, xoffset 1
    EXPECT_EQ(g[2].quad, eng::Rect(3, 2, 6, 7));   // B centred: (12 - 8) / 2 = 2, xoffset 1
    // The source rectangle is in the page's own pixels, taken over from the font file's x, y,
    // width and height.
    EXPECT_EQ(g[1].source, eng::Rect(4, 0, 6, 7));

    // Changing the alignment must lay the glyphs out again. The second line now starts at 12 - 8 =
    // 4, and xoffset 1 puts B at 5.
    label->setAlignment(TextHAlignment::RIGHT);
    EXPECT_EQ(label->getGlyphQuads()[2].quad, eng::Rect(5, 2, 6, 7));
}

TEST_F(BitmapLabelTest, TintAndScaleApplyToTheGlyphs) {
    Label* label = Label::createWithBMFont("bm/tiny.fnt", "A");
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(eng::Vec2(0, 0));
    label->setColor(eng::Color3B(0, 0, 255));
    label->setScale(2);
    const auto blue = boxOf(render(label, 20, 30), [](eng::Color4B p) { return p.b == 255 && p.r == 0; });
    ASSERT_FALSE(blue.empty());
    // A's 4 x 8 picture 2 below the top of a 10-high line, so on its bottom; doubled.
    EXPECT_EQ(blue.minX, 0);
    // Bounds include both ends: 8 columns run from 0 to 7 and 16 rows from 0 to 15.
    EXPECT_EQ(blue.maxX, 7);
    EXPECT_EQ(blue.minY, 0);
    EXPECT_EQ(blue.maxY, 15);
}

TEST_F(BitmapLabelTest, RevealedCharactersDrawOnlyTheirGlyphs) {
    Label* label = Label::createWithBMFont("bm/tiny.fnt", "AB\nB");
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(eng::Vec2(0, 0));
    const auto white = [](eng::Color4B p) { return p.r == 255; };
    label->setRevealedCharacters(1);
    const auto a = boxOf(render(label, 20, 30), white);
    EXPECT_EQ(a.maxX, 3) << "A alone, 4 wide";
    label->setRevealedCharacters(3);  // A, B and the line break
    const auto firstLine = boxOf(render(label, 20, 30), white);
    // B starts at x = 5 and is 6 wide, so its last column is 10.
    EXPECT_EQ(firstLine.maxX, 10);
    EXPECT_GE(firstLine.minY, 10) << "nothing on the second line";
    // The fourth character is the second line's B, whose quad starts at y = 2, below the first
    // line's bottom at 10.
    label->setRevealedCharacters(4);
    EXPECT_LT(boxOf(render(label, 20, 30), white).minY, 10);
}

TEST_F(BitmapLabelTest, DamagedOrMissingFontGivesAnEmptyLabel) {
    // This file has a char line but no common or page line, while bm/absent.fnt is not written at
    // all. Both give an empty label, but each has its own log message.
    writeText("bm/broken.fnt", "info face=x\nchar id=65 x=0 y=0 width=4 height=8 xadvance=5\n");
    for (const char* file : {"bm/broken.fnt", "bm/absent.fnt"}) {
        Label* label = Label::createWithBMFont(file, "AB");
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->getGlyphQuads().empty()) << file;
        EXPECT_EQ(label->getContentSize(), eng::Size::ZERO) << file;
    }
    EXPECT_TRUE(loggedLine("bitmap font: bm/broken.fnt is damaged"));
    EXPECT_TRUE(loggedLine("missing resource: bm/absent.fnt"));
}

TEST_F(BitmapLabelTest, TheGamesNumberFontSpacesDigitsEvenly) {
    Label* label = Label::createWithBMFont("fonts/cmn_num.fnt", "1208");
    ASSERT_NE(label, nullptr);
    const auto& g = label->getGlyphQuads();
    ASSERT_EQ(g.size(), 4u);
    // The distance between the first two digits is the measure for the rest. Digits of different
    // shapes must keep it, so that a changing number does not jitter.
    const float step = g[1].quad.origin.x - g[0].quad.origin.x;
    EXPECT_GT(step, 0);
    for (size_t i = 2; i < g.size(); ++i) EXPECT_FLOAT_EQ(g[i].quad.origin.x - g[i - 1].quad.origin.x, step);
}

}  // namespace
