/*
 * Writes small text-format font descriptions to disk, loads them through BMFontConfiguration::get
 * and checks either the parsed values or the refusal. A sound file must yield a font whose page
 * names are full paths; a damaged one must yield null and a log line giving the file, the place
 * and the offending value.
 */
#include "UiTestSupport.h"

#include "engine/text/BMFontConfiguration.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::BMFontConfiguration;

const std::string kHead =
    "info face=\"f\" size=-8\n"
    "common lineHeight=10 base=8 scaleW=16 scaleH=16 pages=1\n"
    "page id=0 file=\"f.png\"\n";

class BMFontConfigurationTest : public uitest::UiFixture {};

TEST_F(BMFontConfigurationTest, PagesResolveBesideTheFile) {
    writeText("bm/good.fnt", kHead + "char id=65 x=0 y=0 width=4 height=8 xadvance=5 page=0\n");
    auto font = BMFontConfiguration::get("bm/good.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getPages(), std::vector<std::string>{m_dir + "bm/f.png"});
    EXPECT_TRUE(font->hasPage(0));
    EXPECT_FALSE(font->hasPage(1));
    // The sign is dropped: size=-8 in the header reads back as 8.
    EXPECT_EQ(font->getFontSize(), 8);
    EXPECT_EQ(font->getScaleW(), 16);
}

TEST_F(BMFontConfigurationTest, TheGameRefusesADamagedFontAndSaysWhy) {
    struct Case {
        const char* file;
        std::string text;
        const char* logged;
    };
    // One bad char refuses the whole font: in the first case char 65 is sound and char 66 alone is
    // off the page range.
    const Case cases[] = {
        {"bm/offpage.fnt",
         kHead + "char id=65 x=0 y=0 width=4 height=8 xadvance=5 page=0\n"
                 "char id=66 x=4 y=0 width=4 height=8 xadvance=5 page=1\n",
         "bm/offpage.fnt is damaged: char 66 is on page 1"},
        {"bm/noadvance.fnt", kHead + "char id=65 x=0 y=0 width=4 height=8 page=0\n",
         "bm/noadvance.fnt is damaged: line 4: 'char' lacks xadvance"},
        {"bm/badbase.fnt", "common lineHeight=10 base=8px scaleW=16 scaleH=16 pages=1\n",
         "bm/badbase.fnt is damaged: line 1: 'common' has a bad base '8px'"},
        // Beyond any integer the field becomes.
        {"bm/hugepage.fnt", kHead + "char id=65 x=0 y=0 width=4 height=8 xadvance=5 page=9e25\n",
         "bm/hugepage.fnt is damaged: line 4: 'char' has a bad page '9e25'"},
        {"bm/nanid.fnt", kHead + "char id=nan x=0 y=0 width=4 height=8 xadvance=5\n",
         "bm/nanid.fnt is damaged: line 4: 'char' has a bad id 'nan'"},
    };
    for (const Case& c : cases) {
        writeText(c.file, c.text);
        EXPECT_EQ(BMFontConfiguration::get(c.file), nullptr) << c.file;
        // Each expected text starts with its own file name, so a line logged for an earlier case
        // cannot satisfy a later one.
        EXPECT_TRUE(loggedLine(c.logged)) << "wanted: " << c.logged;
    }
}

}  // namespace
