/*
 * Checks how DocumentMarkup::parse turns a markup string into an ordered list of blocks. A table
 * of single paragraphs pins down text, font size and colour, including the values that fall back
 * to the defaults. Further tests cover several elements in a row, markup that must be refused with
 * an error text, and the documents read from the resources folder. Each parse starts with a fresh
 * block list and error string, so no result carries over.
 */
#include "home/sub/DocumentMarkup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using Block = DocumentMarkup::Block;

struct ParagraphCase {
    const char* markup;
    const char* text;
    int fontSize;
    eng::Color4B color;
};

class ParagraphTest : public ::testing::TestWithParam<ParagraphCase> {};

TEST_P(ParagraphTest, ReadsTextSizeAndColour) {
    const ParagraphCase& c = GetParam();
    std::vector<Block> blocks;
    std::string error;
    ASSERT_TRUE(DocumentMarkup::parse(c.markup, blocks, error)) << error;
    // Stops here unless there is exactly one block, because the checks below index blocks[0].
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].kind, Block::Kind::Paragraph);
    EXPECT_EQ(blocks[0].text, c.text);
    EXPECT_EQ(blocks[0].fontSize, c.fontSize);
    EXPECT_EQ(blocks[0].color, c.color);
}

const eng::Color4B kBlack(0, 0, 0, 255);

// The size attribute is an offset on a base of 32: "8" gives 40, "-4" gives 28, and "2.7" is cut
// to 2 and gives 34. Hexadecimal works for colours but not for sizes, so "0x10" leaves 32. Decimal
// 65280 is 0x00FF00, hence pure green.
INSTANTIATE_TEST_SUITE_P(
    Markup, ParagraphTest,
    ::testing::Values(
        ParagraphCase{"<p>plain</p>", "plain", 32, kBlack},
        ParagraphCase{"<p size=\"8\">big</p>", "big", 40, kBlack},
        ParagraphCase{"<p size=\"-4\">small</p>", "small", 28, kBlack},
        ParagraphCase{"<p size=\"2.7\">cut</p>", "cut", 34, kBlack},
        ParagraphCase{"<p size=\"big\">word</p>", "word", 32, kBlack},
        ParagraphCase{"<p size=\"0x10\">hex</p>", "hex", 32, kBlack},
        // Sizes that leave no readable font keep the base.
        ParagraphCase{"<p size=\"1e30\">huge</p>", "huge", 32, kBlack},
        ParagraphCase{"<p size=\"inf\">endless</p>", "endless", 32, kBlack},
        ParagraphCase{"<p size=\"-40\">gone</p>", "gone", 32, kBlack},
        ParagraphCase{"<p color=\"0xFF0000\">red</p>", "red", 32, eng::Color4B(255, 0, 0, 255)},
        ParagraphCase{"<p color=\"0xd2452b\">hex</p>", "hex", 32, eng::Color4B(0xd2, 0x45, 0x2b, 255)},
        ParagraphCase{"<p color=\"65280\">decimal</p>", "decimal", 32, eng::Color4B(0, 255, 0, 255)},
        ParagraphCase{"<p color=\"blue\">word</p>", "word", 32, kBlack},
        ParagraphCase{"<p></p>", "", 32, kBlack},
        ParagraphCase{"<p>fish &amp; chips &lt;3</p>", "fish & chips <3", 32, kBlack},
        ParagraphCase{"<p>  two\n  lines  </p>", "  two\n  lines  ", 32, kBlack}));

TEST(DocumentMarkupTest, KeepsOrderTurnsHrIntoGapsAndSkipsOtherElements) {
    std::vector<Block> blocks;
    std::string error;
    ASSERT_TRUE(DocumentMarkup::parse("<p>one</p>\n<hr/>\n<h1>skipped</h1>\n<p>two</p>", blocks, error));
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].text, "one");
    EXPECT_EQ(blocks[1].kind, Block::Kind::Gap);
    EXPECT_EQ(blocks[2].text, "two");
}

TEST(DocumentMarkupTest, RefusesMarkupThatIsNotWellFormed) {
    // Three different faults: a tag left open, a closing tag of another name, and an attribute
    // value without quotes.
    for (const char* broken : {"<p>open", "<p>one</q>", "<p a=1>x</p>"}) {
        std::vector<Block> blocks;
        std::string error;
        EXPECT_FALSE(DocumentMarkup::parse(broken, blocks, error)) << broken;
        EXPECT_FALSE(error.empty()) << broken;
    }
}

// The documents the game ships read as paragraphs and gaps.
TEST(DocumentMarkupTest, ShippedDocumentsAreWellFormed) {
    for (const char* name : {"help", "policy", "commercial"}) {
        std::ifstream in(std::string(MIREL_RESOURCES_DIR) + "/doc/" + name + ".txt");
        std::stringstream text;
        text << in.rdbuf();
        std::vector<Block> blocks;
        std::string error;
        ASSERT_TRUE(DocumentMarkup::parse(text.str(), blocks, error)) << name << ": " << error;
        // Only paragraphs with text count, so a document of gaps or empty paragraphs parses but
        // still fails.
        int paragraphs = 0;
        for (const Block& block : blocks)
            paragraphs += block.kind == Block::Kind::Paragraph && !block.text.empty();
        EXPECT_GE(paragraphs, 2) << name;
    }
}

}  // namespace
