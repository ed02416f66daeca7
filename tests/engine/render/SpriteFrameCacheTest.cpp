/*
 * Checks that frames cut from a sprite sheet draw exactly like the untrimmed picture they stand
 * for, whichever plist format describes them, and that the cache knows which sheet each frame name
 * belongs to. The expected picture and the atlas are painted by one pixel function, so a wrong
 * trim offset or turn shows up as differing pixels. The fixture writes pictures and plists to the
 * temp resources; the tests add sheets by path, fetch frames by name and draw them or look at
 * their textures. The rest covers broken sheets, texture naming and the parsing of braced numbers.
 */
#include "RenderTestSupport.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/render/GeometryString.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace rendertest;
using eng::Color4B;

// The untrimmed picture: 10x12 with a transparent margin of 1 left, 3 right, 2 top, 3 bottom
// around a 6x7 block where every pixel has its own colour.
constexpr int kW = 10, kH = 12;
// The margins follow from these: 10 - 1 - 6 = 3 columns on the right and 12 - 2 - 7 = 3 rows at
// the bottom.
constexpr int kLeft = 1, kTop = 2, kTrimW = 6, kTrimH = 7;

Color4B pictureAt(int x, int y) {
    const bool inside = x >= kLeft && x < kLeft + kTrimW && y >= kTop && y < kTop + kTrimH;
    if (!inside) return kClear;
    // Red depends on x alone and green on y alone. Inside the block they run from 50 to 150 and
    // from 70 to 220, so no byte overflows and no two pixels match.
    return Color4B(static_cast<uint8_t>(30 + x * 20), static_cast<uint8_t>(20 + y * 25), 128, 255);
}

// The atlas: at (1,1) the trimmed block as it is; at (10,1) the trimmed block turned 90°
// clockwise (7 wide, 6 high); at (1,14) the whole untrimmed picture.
eng::Image atlas() {
    return makeImage(32, 32, [](int x, int y) {
        if (x >= 1 && x < 1 + kTrimW && y >= 1 && y < 1 + kTrimH)
            return pictureAt(kLeft + x - 1, kTop + y - 1);
        if (x >= 10 && x < 10 + kTrimH && y >= 1 && y < 1 + kTrimW) {
            // Stored (sx, sy) holds the trimmed block's (u, v) with sx = h-1-v, sy = u.
            const int u = y - 1;
            // For example, the stored texel (10, 1) gives u = 0 and v = 6, the block's bottom-left
            // pixel, which a clockwise turn brings to the top left.
            const int v = kTrimH - 1 - (x - 10);
            return pictureAt(kLeft + u, kTop + v);
        }
        if (x >= 1 && x < 1 + kW && y >= 14 && y < 14 + kH) return pictureAt(x - 1, y - 14);
        // The filler is opaque, so a frame rectangle that is off by one texel brings in a visible
        // wrong colour rather than more transparency.
        return Color4B(9, 9, 9, 255);  // junk that must never show
    });
}

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body +
           "</dict></plist>\n";
}

std::string metadata(int format, const std::string& textureFileName) {
    std::string m =
        "<key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) + "</integer>";
    // Without this key the texture is looked up under the sheet's own name, with .png as its
    // extension.
    if (!textureFileName.empty()) m += "<key>textureFileName</key><string>" + textureFileName + "</string>";
    return m + "</dict>";
}

// Offsets: the trimmed block's centre (4, 5.5 from the top) against the picture's (5, 6): -1 in x,
// +0.5 in y (y up).
const std::string kFormat0 = plist(
    "<key>frames</key><dict><key>pic.png</key><dict>"
    "<key>x</key><real>1</real><key>y</key><real>1</real><key>width</key><real>6</real>"
    "<key>height</key><real>7</real><key>offsetX</key><real>-1</real><key>offsetY</key><real>0.5</real>"
    "<key>originalWidth</key><integer>10</integer><key>originalHeight</key><integer>-12</integer>"
    "</dict></dict>");
// Just a rectangle is given, with no offset or source size, so the frame's full size has to come
// out as the rectangle's 10x12.
const std::string kFormat1 = plist(
    "<key>frames</key><dict><key>pic.png</key><dict><key>frame</key><string>{{1,14},{10,12}}</string>"
    "</dict></dict>" +
    metadata(1, ""));
// Both frames state the upright size {6,7}. For turn.png the region in the atlas is therefore 7
// wide and 6 high, and the reader has to swap the sides.
const std::string kFormat2 = plist(
    "<key>frames</key><dict>"
    "<key>trim.png</key><dict><key>frame</key><string>{{1,1},{6,7}}</string><key>offset</key>"
    "<string>{-1,0.5}</string><key>rotated</key><false/><key>sourceSize</key><string>{10,12}</string></dict>"
    "<key>turn.png</key><dict><key>frame</key><string>{{10,1},{6,7}}</string><key>offset</key>"
    "<string>{-1,0.5}</string><key>rotated</key><true/><key>sourceSize</key><string>{10,12}</string></dict>"
    "</dict>" +
    metadata(2, "atlas.png"));
// The upright size stands in spriteSize, while textureRect holds the region as it lies in the
// atlas, 7x6. The alias must lead to the same picture as the frame's own name.
const std::string kFormat3 = plist(
    "<key>frames</key><dict><key>pic.png</key><dict>"
    "<key>aliases</key><array><string>alias.png</string></array>"
    "<key>spriteOffset</key><string>{-1,0.5}</string><key>spriteSize</key><string>{6,7}</string>"
    "<key>spriteSourceSize</key><string>{10,12}</string><key>textureRect</key><string>{{10,1},{7,6}}</string>"
    "<key>textureRotated</key><true/></dict></dict>" +
    metadata(3, ""));

class SpriteFrameCacheTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        writePng("picture.png", makeImage(kW, kH, pictureAt));
        const eng::Image sheet = atlas();
        // s2 names atlas.png in its metadata and so has no s2.png; the other sheets each need a
        // texture under their own name.
        writePng("sheets/atlas.png", sheet);
        writePng("sheets/s0.png", sheet);
        writePng("sheets/s1.png", sheet);
        writePng("sheets/s3.png", sheet);
        writeText("sheets/s0.plist", kFormat0);
        writeText("sheets/s1.plist", kFormat1);
        writeText("sheets/s2.plist", kFormat2);
        writeText("sheets/s3.plist", kFormat3);
    }
    void TearDown() override {
        // Both caches are shared between tests, and each test writes the same file names anew, so
        // frames and textures must not carry over.
        cache().removeSpriteFrames();
        eng::TextureCache::getInstance().removeAllTextures();
        RenderTest::TearDown();
    }
    static eng::SpriteFrameCache& cache() { return eng::SpriteFrameCache::getInstance(); }

    static eng::Image draw(eng::Sprite* sprite, bool flipX, float rotation) {
        // The centre lands on whole units and half of 10x12 is 5x6, so quarter turns keep pixels
        // on the grid and the images can be compared without a tolerance.
        sprite->setPosition(12, 12);
        sprite->setFlippedX(flipX);
        sprite->setRotation(rotation);
        return render(sprite, 24, 24, kClear);
    }
};

TEST_F(SpriteFrameCacheTest, TrimmedAndRotatedFramesLookLikeTheUntrimmedPicture) {
    struct Case {
        const char* sheet;
        const char* frame;
    } cases[] = {
        {"sheets/s0.plist", "pic.png"},   // trimmed, format 0
        {"sheets/s1.plist", "pic.png"},   // untrimmed, format 1
        {"sheets/s2.plist", "trim.png"},  // trimmed
        {"sheets/s2.plist", "turn.png"},  // trimmed and rotated
        {"sheets/s3.plist", "pic.png"},   // trimmed and rotated, format 3
        {"sheets/s3.plist", "alias.png"},
    };
    struct Pose {
        bool flipX;
        // Flips are also tried together with a turn, since a rotated frame has its own axes
        // swapped in the atlas and a flip applied along the wrong one would pass unturned checks
        // of plain frames.
        float rotation;
    } poses[] = {{false, 0}, {true, 0}, {false, 90}, {true, 270}};

    for (const auto& c : cases) {
        // Sheets with two frames under test are added twice, and the repeated call must succeed as
        // well.
        ASSERT_TRUE(cache().addSpriteFramesWithFile(c.sheet)) << c.sheet;
        // Three of the sheets define pic.png, so the frame is fetched right after its own sheet is
        // added, before a later one replaces it.
        eng::SpriteFrame* frame = cache().getSpriteFrameByName(c.frame);
        ASSERT_NE(frame, nullptr) << c.sheet << " " << c.frame;
        for (const auto& pose : poses) {
            eng::Sprite* fromSheet = eng::Sprite::createWithSpriteFrame(frame);
            // Layout must see the full 10x12 size, not the trimmed 6x7.
            EXPECT_EQ(fromSheet->getContentSize(), eng::Size(kW, kH));
            const eng::Image want = draw(eng::Sprite::create("picture.png"), pose.flipX, pose.rotation);
            const eng::Image got = draw(fromSheet, pose.flipX, pose.rotation);
            int bad = 0;
            for (int y = 0; y < 24; ++y) {
                // Alpha is compared too, so a margin filled with anything but full transparency
                // counts as wrong.
                for (int x = 0; x < 24; ++x) bad += want.pixelAt(x, y) != got.pixelAt(x, y) ? 1 : 0;
            }
            EXPECT_EQ(bad, 0) << c.sheet << " " << c.frame << " flip " << pose.flipX << " rot "
                              << pose.rotation;
        }
    }
}

TEST_F(SpriteFrameCacheTest, SheetsAreTrackedAndRemovedWithTheirFrames) {
    EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded("sheets/s2.plist"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sheets/s2.plist"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sheets/s0.plist"));
    EXPECT_TRUE(cache().isSpriteFramesWithFileLoaded("sheets/s2.plist"));
    // The texture named in the metadata, next to the sheet.
    EXPECT_EQ(cache().getSpriteFrameByName("trim.png")->getTexture(),
              eng::TextureCache::getInstance().getTextureForKey("sheets/atlas.png"));

    cache().removeSpriteFramesFromFile("sheets/s2.plist");
    EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded("sheets/s2.plist"));
    EXPECT_EQ(cache().getSpriteFrameByName("trim.png"), nullptr);
    EXPECT_EQ(cache().getSpriteFrameByName("turn.png"), nullptr);
    EXPECT_NE(cache().getSpriteFrameByName("pic.png"), nullptr) << "another sheet's frame stays";

    // A name a later sheet took over stays with that sheet.
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sheets/s3.plist"));
    eng::SpriteFrame* fromS3 = cache().getSpriteFrameByName("pic.png");
    cache().removeSpriteFramesFromFile("sheets/s0.plist");
    // Removal has to go by the sheet a frame came from. Going by the names listed in s0 would take
    // away s3's pic.png.
    EXPECT_EQ(cache().getSpriteFrameByName("pic.png"), fromS3);
}

TEST_F(SpriteFrameCacheTest, SheetsLoadedTogetherAreAddedInTheirOrder) {
    m_logged.clear();
    // A broken one among them fails the call but not the others.
    EXPECT_FALSE(cache().addSpriteFramesWithFiles(
        {"sheets/s0.plist", "broken/missing.plist", "sheets/s3.plist", "sheets/s2.plist"}));
    EXPECT_TRUE(loggedLine("missing resource: broken/missing.plist"));
    for (const char* sheet : {"sheets/s0.plist", "sheets/s3.plist", "sheets/s2.plist"}) {
        EXPECT_TRUE(cache().isSpriteFramesWithFileLoaded(sheet)) << sheet;
    }
    // s3 came after s0, so the name both define is s3's.
    cache().removeSpriteFramesFromFile("sheets/s0.plist");
    ASSERT_NE(cache().getSpriteFrameByName("pic.png"), nullptr);
    EXPECT_EQ(cache().getSpriteFrameByName("trim.png")->getTexture(),
              eng::TextureCache::getInstance().getTextureForKey("sheets/atlas.png"));
}

// Prefetched sheets decode on the loader thread and land in the texture cache with the next
// main-thread tasks; adding them then installs those very textures. What cannot be read is
// left to the add, which reports it once.
TEST_F(SpriteFrameCacheTest, PrefetchedSheetsAreDecodedBeforeTheyAreAdded) {
    auto& textures = eng::TextureCache::getInstance();
    m_logged.clear();
    cache().prefetchSpriteFramesWithFiles({"sheets/s2.plist", "sheets/s3.plist", "broken/missing.plist"});
    // Two steps are needed, in this order: the wait lets the loader finish decoding, and the drain
    // then runs the main-thread tasks that put the textures into the cache.
    textures.waitForAsyncLoads();
    eng::MainThreadQueue::getInstance().drain();
    eng::Texture2D* atlas = textures.getTextureForKey("sheets/atlas.png");
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(textures.getTextureForKey("sheets/s3.png"), nullptr);
    EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded("sheets/s2.plist"));  // decoded, not added
    EXPECT_FALSE(loggedLine("missing resource"));

    EXPECT_FALSE(cache().addSpriteFramesWithFiles({"sheets/s2.plist", "broken/missing.plist"}));
    // The same pointer as before the add shows that the prefetched texture was used and not
    // replaced by a second load.
    EXPECT_EQ(cache().getSpriteFrameByName("trim.png")->getTexture(), atlas);
    EXPECT_TRUE(loggedLine("missing resource: broken/missing.plist"));
}

TEST_F(SpriteFrameCacheTest, BrokenSheetsFailWithALogLine) {
    struct Case {
        const char* name;
        std::string text;  // empty: no file at all
        bool writeTexture;
        const char* logged;
    } cases[] = {
        {"broken/missing.plist", "", false, "missing resource: broken/missing.plist"},
        {"broken/garbage.plist", "<plist><dict><key>frames</dict>", true, "broken/garbage.plist"},
        {"broken/nopic.plist", kFormat1, false, "missing resource: broken/nopic.png"},
        {"broken/format7.plist", plist("<key>frames</key><dict/>" + metadata(7, "")), true,
         "unknown format 7"},
        {"broken/noframes.plist", plist(metadata(2, "")), true, "has no frames"},
    };
    for (const auto& c : cases) {
        const std::string name = c.name;
        if (!c.text.empty()) writeText(name, c.text);
        // Cutting the six characters of ".plist" puts a picture beside the sheet, as
        // broken/format7.png for example, so that the case can fail only because of the sheet's
        // content.
        if (c.writeTexture) writePng(name.substr(0, name.size() - 6) + ".png", solidImage(2, 2, kRed));
        // Cleared for each case, so that a line logged by an earlier sheet cannot satisfy this
        // one.
        m_logged.clear();
        EXPECT_FALSE(cache().addSpriteFramesWithFile(name)) << name;
        EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded(name)) << name;
        EXPECT_TRUE(loggedLine(c.logged)) << name << " should log " << c.logged;
    }
}

TEST_F(SpriteFrameCacheTest, TextureNameFollowsTheSheet) {
    const eng::ValueMap plain;
    eng::ValueMap named;
    eng::ValueMap meta;
    meta["textureFileName"] = eng::Value("atlas.png");
    named["metadata"] = eng::Value(meta);
    // The cases fix three rules: only the last extension is replaced, a dot in a directory name is
    // no extension, and a metadata name is joined to the sheet's directory. A sheet that does not
    // exist keeps its relative directory.
    struct Case {
        const char* plist;
        const eng::ValueMap* sheet;
        std::string expected;
    } cases[] = {
        {"img/girl/girl_01.plist", &plain, "img/girl/girl_01.png"},
        {"img/v1.2/sheet", &plain, "img/v1.2/sheet.png"},
        {"sheet.v2.plist", &plain, "sheet.v2.png"},
        // Relative to where the sheet was found.
        {"sheets/s2.plist", &named, m_dir + "sheets/atlas.png"},
        {"nowhere/x.plist", &named, "nowhere/atlas.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eng::SpriteFrameCache::textureFileForSheet(c.plist, *c.sheet), c.expected) << c.plist;
    }
}

TEST(GeometryString, ReadsBracedNumbersAndRejectsTheRest) {
    EXPECT_EQ(eng::rectFromString("{{1,14},{10,12}}"), eng::Rect(1, 14, 10, 12));
    // Spaces, signs, fractions and exponents are accepted; 3e1 reads as 30.
    EXPECT_EQ(eng::rectFromString("{ {-1.5, 2}, {3e1, 4} }"), eng::Rect(-1.5f, 2, 30, 4));
    EXPECT_EQ(eng::pointFromString("{-1,0.5}"), eng::Vec2(-1, 0.5f));
    EXPECT_EQ(eng::sizeFromString("{10,12}"), eng::Size(10, 12));
    // Each text goes through both parsers, so it must be malformed as a point and as a rectangle.
    // The failures range from wrong counts and nesting to a missing or surplus brace, and the
    // result is zero rather than the numbers read so far.
    for (const char* bad : {"", "{1}", "{1,2,3}", "{{1,2},{3}}", "{1,x}", "1,2", "{1,2", "{{1,2},{3,4}}}"}) {
        EXPECT_EQ(eng::pointFromString(bad), eng::Vec2::ZERO) << bad;
        EXPECT_EQ(eng::rectFromString(bad), eng::Rect::ZERO) << bad;
    }
}

}  // namespace
