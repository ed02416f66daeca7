/*
 * Checks the reading of sprite sheet plists: the frame rectangles in the four formats, the texture
 * path that goes with the sheet, and the frames that do not fit a texture of a given size. The
 * sheets are built as text by one helper and parsed in memory, so the path passed along serves to
 * work out the texture name. Input that is no usable sheet must give no result and an error that
 * says why.
 */
#include "tools/rescheck/SheetFile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using rescheck::SheetFile;

// Wraps the given frame entries and metadata entries in the fixed outer structure, so a case
// spells out just the keys it is about.
std::string plist(const std::string& frames, const std::string& metadata) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>frames</key><dict>" +
           frames +
           "</dict>"
           "<key>metadata</key><dict>" +
           metadata + "</dict></dict></plist>";
}

// The expected numbers are those written in the plist; for a rotated frame the width and height
// are not swapped.
struct FormatCase {
    const char* what;
    std::string xml;
    double x, y, w, h;
    bool rotated;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.what;
}

class SheetFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(SheetFormats, ReadsTheFrameRectangle) {
    const auto& c = GetParam();
    std::string error;
    // The texture is resolved against the folder of this path, so tex.png in the metadata becomes
    // sheets/tex.png.
    auto sheet = SheetFile::parse(c.xml, "sheets/a.plist", error);
    ASSERT_TRUE(sheet) << c.what << ": " << error;
    // Must hold before `front()` is called on the list below.
    ASSERT_EQ(sheet->frames().size(), 1u);
    const auto& f = sheet->frames().front();
    EXPECT_EQ(f.name, "a.png");
    EXPECT_EQ(f.rect.origin.x, c.x);
    EXPECT_EQ(f.rect.origin.y, c.y);
    EXPECT_EQ(f.rect.size.width, c.w);
    EXPECT_EQ(f.rect.size.height, c.h);
    EXPECT_EQ(f.rotated, c.rotated);
    EXPECT_EQ(sheet->texture(), "sheets/tex.png");
}

// The formats differ in their keys: 0 has four separate numbers, 1 and 2 a `frame` string, and 3
// `textureRect` with `textureRotated`. The numbers differ within each case, so a swapped field
// shows up. Format 2 is also written with spaces inside the braces, which must not matter.
INSTANTIATE_TEST_SUITE_P(
    Formats, SheetFormats,
    ::testing::Values(
        FormatCase{
            "format 0",
            plist("<key>a.png</key><dict><key>x</key><integer>2</integer><key>y</key><integer>3</integer>"
                  "<key>width</key><real>10</real><key>height</key><integer>20</integer></dict>",
                  "<key>format</key><integer>0</integer><key>textureFileName</key><string>tex.png</string>"),
            2, 3, 10, 20, false},
        FormatCase{
            "format 1",
            plist("<key>a.png</key><dict><key>frame</key><string>{{4,5},{6,7}}</string></dict>",
                  "<key>format</key><integer>1</integer><key>textureFileName</key><string>tex.png</string>"),
            4, 5, 6, 7, false},
        FormatCase{"format 2 rotated",
                   plist("<key>a.png</key><dict><key>frame</key><string>{{1, 2}, {30, 40}}</string>"
                         "<key>rotated</key><true/></dict>",
                         "<key>format</key><integer>2</integer><key>textureFileName</"
                         "key><string>tex.png</string>"),
                   1, 2, 30, 40, true},
        FormatCase{
            "format 3",
            plist("<key>a.png</key><dict><key>textureRect</key><string>{{8,9},{10,11}}</string>"
                  "<key>spriteSize</key><string>{10,11}</string><key>textureRotated</key><false/></dict>",
                  "<key>format</key><integer>3</integer><key>textureFileName</key><string>tex.png</string>"),
            8, 9, 10, 11, false}),
    [](const ::testing::TestParamInfo<FormatCase>& tc) { return "format" + std::to_string(tc.index); });

TEST(SheetFile, ARotatedFrameCoversItsTurnedRectangle) {
    // 30 wide and 40 high as drawn, stored turned: it takes 40 x 30 on the texture.
    std::string error;
    auto sheet = SheetFile::parse(plist("<key>a.png</key><dict><key>frame</key><string>{{0,0},{30,40}}</"
                                        "string><key>rotated</key><true/></dict>",
                                        "<key>format</key><integer>2</integer>"),
                                  "sheets/a.plist", error);
    ASSERT_TRUE(sheet) << error;
    // Turned, the frame ends exactly at 40 and 30, and touching the edge still counts as inside.
    // On a texture of 30 by 40 its 40 units of width overrun, so the next line expects one frame.
    EXPECT_TRUE(sheet->framesOutside(40, 30).empty());
    EXPECT_EQ(sheet->framesOutside(30, 40).size(), 1u);
    // The metadata names no texture, so the sheet's own path with a .png ending is used.
    EXPECT_EQ(sheet->texture(), "sheets/a.png");
}

TEST(SheetFile, TheTextureIsTheOneTheGameLoads) {
    const std::string frame = "<key>a.png</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>";
    struct Case {
        const char* metadata;
        const char* texture;
    };
    // A named texture may lie in a subfolder and is still taken relative to the sheet: t/tex.png
    // becomes sheets/t/tex.png. Without the key the name follows the plist.
    const Case cases[] = {
        {"<key>format</key><integer>1</integer><key>textureFileName</key><string>t/tex.png</string>",
         "sheets/t/tex.png"},
        {"<key>format</key><integer>1</integer>", "sheets/a.png"},
        // The game reads only textureFileName.
        {"<key>format</key><integer>1</integer><key>realTextureFileName</key><string>tex.png</string>",
         "sheets/a.png"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto sheet = SheetFile::parse(plist(frame, c.metadata), "sheets/a.plist", error);
        ASSERT_TRUE(sheet) << c.metadata << ": " << error;
        EXPECT_EQ(sheet->texture(), c.texture) << c.metadata;
    }
}

TEST(SheetFile, FlagsFramesOutsideOrEmpty) {
    std::string error;
    // On a 64x64 texture in.png fills the area exactly and is accepted. right.png reaches x 68,
    // neg.png starts at -1, and empty.png has no width, so it is flagged although it lies within
    // the bounds.
    auto sheet = SheetFile::parse(
        plist("<key>in.png</key><dict><key>frame</key><string>{{0,0},{64,64}}</string></dict>"
              "<key>right.png</key><dict><key>frame</key><string>{{60,0},{8,8}}</string></dict>"
              "<key>neg.png</key><dict><key>frame</key><string>{{-1,0},{8,8}}</string></dict>"
              "<key>empty.png</key><dict><key>frame</key><string>{{0,0},{0,8}}</string></dict>",
              "<key>format</key><integer>2</integer>"),
        "sheets/a.plist", error);
    ASSERT_TRUE(sheet) << error;
    auto outside = sheet->framesOutside(64, 64);
    ASSERT_EQ(outside.size(), 3u);
    std::string all;
    // Joined into one text, so the searches below do not depend on the order of the messages.
    for (const auto& o : outside) all += o + "\n";
    EXPECT_NE(all.find("'right.png'"), std::string::npos) << all;
    EXPECT_NE(all.find("'neg.png'"), std::string::npos) << all;
    EXPECT_NE(all.find("'empty.png' is empty"), std::string::npos) << all;
    EXPECT_EQ(all.find("'in.png'"), std::string::npos) << all;
}

TEST(SheetFile, RefusesWhatIsNoSheet) {
    struct Case {
        std::string xml;
        const char* mentions;
    };
    // The cases fail at different stages: XML cut off before its end, a sheet without frames, a
    // format number outside 0 to 3, and a rectangle written without its braces.
    const Case cases[] = {
        {"<plist><dict><key>frames</key>", "well-formed"},
        {plist("", "<key>format</key><integer>2</integer>"), "no frames"},
        {plist("<key>a.png</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>",
               "<key>format</key><integer>7</integer>"),
         "unknown format"},
        {plist("<key>a.png</key><dict><key>frame</key><string>0,0,1,1</string></dict>",
               "<key>format</key><integer>2</integer>"),
         "no rectangle"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SheetFile::parse(c.xml, "sheets/a.plist", error)) << c.mentions;
        // Checking the reason as well makes sure a case is refused for its own fault and not for
        // some other one.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

}  // namespace
